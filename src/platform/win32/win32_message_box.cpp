// Message boxes on Windows: the system's own box, with no owner window. A box captioned
// "Error" gets the error icon.

#include <windows.h>

#include <string>

#include "host/platform.h"

// Failures that end the program or a save come captioned "Error" and carry the error icon and
// its sound. Every other box (the texture loader's "ERROR" and "Invalid Image") is a plain box
// with OK: start-up goes on after it, and nothing about it is alarming.
void ShowSystemMessageBox(const std::string& text, const std::string& caption) {
  const UINT style = caption == "Error" ? MB_OK | MB_ICONERROR : MB_OK;
  MessageBoxA(nullptr, text.c_str(), caption.c_str(), style);
}
