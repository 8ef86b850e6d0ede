#include "host/message_box.h"

#include <cstdio>

namespace {
MessageBoxHandler Handler = nullptr;
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  MessageBoxHandler previous = Handler;
  Handler = handler;
  return previous;
}

void ShowMessageBox(const std::string& text, const std::string& caption) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  if (Handler) Handler(text, caption);
}
