#pragma once
// The one connection to the X server, shared with FLTK, and the program's X error handler.
// X reports a failed request asynchronously; the default handler would end the program, so
// every error comes here instead: inside an XErrorTrap it is recorded for the code that made
// the request, outside one it is written to standard error and the program goes on.

#include <X11/Xlib.h>

#include <string>

// Opens $DISPLAY for FLTK and installs the error handler, once. False when there is no display.
bool OpenXDisplay();

// What to tell the user when OpenXDisplay failed, naming the display it tried.
std::string CannotOpenXDisplayText();

// Errors about this window are dropped without a word. The preview's host may destroy its
// window, and with it ours, at any moment: requests that were under way then fail, as expected.
void IgnoreXErrorsAbout(Window window);

// Catches the errors of the requests made while it lives. Traps nest.
class XErrorTrap {
 public:
  XErrorTrap();  // first lets the errors of earlier requests arrive, so they are not caught here
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // Waits until the server has answered every request so far, then tells whether one failed.
  bool Failed();

 private:
  friend int OnXError(Display*, XErrorEvent*);
  XErrorTrap* Outer;
  bool Caught = false;
};
