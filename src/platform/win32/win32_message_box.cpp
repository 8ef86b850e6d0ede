#include "platform/win32/win32_message_box.h"

#include <windows.h>

#include <string>

#include "host/message_box.h"

namespace {

// Failures that end the program or a save come captioned "Error" and carry the error icon and
// its sound. Every other box (the texture loader's "ERROR" and "Invalid Image") is a plain box
// with OK: start-up goes on after it, and nothing about it is alarming.
UINT MessageBoxStyle(const std::string& caption) {
  return caption == "Error" ? MB_OK | MB_ICONERROR : MB_OK;
}

void ShowWin32MessageBox(const std::string& text, const std::string& caption) {
  MessageBoxA(nullptr, text.c_str(), caption.c_str(), MessageBoxStyle(caption));
}

}  // namespace

void InstallWin32MessageBox() { SetMessageBoxHandler(ShowWin32MessageBox); }
