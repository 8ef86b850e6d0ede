#include "platform/x11/fltk_message_box.h"

#include <FL/fl_ask.H>

#include <string>

#include "host/platform.h"
#include "platform/x11/termination_signals.h"
#include "platform/x11/x_display.h"

namespace {

int BoxesOpen = 0;
void (*BeforeBox)() = nullptr;

// Texts written for Windows break their lines with CR LF; an X font would draw the CR.
std::string WithPlainLineBreaks(const std::string& text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    plain += text[i];
  }
  return plain;
}

}  // namespace

void ShowSystemMessageBox(const std::string& text, const std::string& caption) {
  if (!OpenXDisplay()) return;  // the text is on standard error already
  if (BeforeBox) BeforeBox();
  ++BoxesOpen;
  SetErrorBoxUp(true);
  fl_message_title(caption.c_str());
  fl_alert("%s", WithPlainLineBreaks(text).c_str());
  SetErrorBoxUp(false);
  --BoxesOpen;
}

bool MessageBoxOpen() { return BoxesOpen > 0; }

void SetBeforeMessageBox(void (*hook)()) { BeforeBox = hook; }
