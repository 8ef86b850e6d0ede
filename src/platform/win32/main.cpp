// Benthorix.scr: the screensaver on Windows. `/S` runs full screen, `/P <window handle>` runs
// inside the screensaver host's preview window, anything else opens the settings dialog.

#include <windows.h>

#include <float.h>

#include <string>
#include <vector>

#include "host/entry_point.h"

namespace {

// The world relies on divisions by zero and overflows giving infinities and NaNs: every
// floating-point exception stays masked for the whole run, with rounding to nearest.
void MaskFloatingPointExceptions() {
  _controlfp(_MCW_EM, _MCW_EM);
  _controlfp(_RC_NEAR, _MCW_RC);
}

std::vector<std::string> Arguments() {
  return std::vector<std::string>(__argv + 1, __argv + __argc);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  MaskFloatingPointExceptions();
  return RunProgram(Arguments());
}
