// Message boxes on Windows: the system's own box, with no owner window. A box captioned
// "Error" gets the error icon.

#include <windows.h>

#include <string>

#include "host/platform.h"

void ShowSystemMessageBox(const std::string& text, const std::string& caption) {
  const UINT icon = caption == "Error" ? MB_ICONERROR : MB_ICONINFORMATION;
  MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | icon);
}
