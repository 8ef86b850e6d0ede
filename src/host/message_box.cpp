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

std::string StandardErrorLines(const std::string& text) {
  constexpr const char* Prefix = "benthorix: ";
  std::string lines = Prefix;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines += text[i];
    if (text[i] == '\n') lines += Prefix;
  }
  return lines + "\n";
}

void ShowMessageBox(const std::string& text, const std::string& caption) {
  std::fputs(StandardErrorLines(text).c_str(), stderr);
  // Before the box, which may wait a long time: Windows' C library buffers a redirected
  // standard error.
  std::fflush(stderr);
  if (Handler) Handler(text, caption);
}
