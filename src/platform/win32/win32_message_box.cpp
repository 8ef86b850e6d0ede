#include "platform/win32/win32_message_box.h"

#include <windows.h>

#include <string>

#include "host/message_box.h"

namespace {

void ShowWin32MessageBox(const std::string& text, const std::string& caption) {
  const UINT icon = caption == "Error" ? MB_ICONERROR : MB_ICONINFORMATION;
  MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | icon);
}

}  // namespace

void InstallWin32MessageBox() { SetMessageBoxHandler(ShowWin32MessageBox); }
