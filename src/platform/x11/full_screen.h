#pragma once
// The full-screen window's hold on the screen: mapped above every other window, keyboard and
// pointer grabbed (every key and pointer event comes to it), pointer hidden, and the rule that
// ends the screensaver on the user's input.

#include <X11/Xlib.h>

#include <optional>

#include "host/exit_on_input.h"
#include "platform/x11/x_input.h"

class FullScreenCapture {
 public:
  // Shows the window raised and takes the input. Returns once the server has done all of it
  // and the pointer's start position is known: the rule judges only events that came later.
  void Begin(Window window);

  // Lets go of the keyboard and pointer and gives the window its cursor back. Safe to repeat.
  void End();

  bool Active() const { return Target != None; }

  // True when the event ends the screensaver.
  bool Ends(const XEvent& event);

 private:
  Window Target = None;
  Cursor Blank = None;
  KeyboardGrab Keyboard = KeyboardGrab::NotHeld;
  unsigned long FirstSerial = 0;  // events the server made before this describe the time before
  std::optional<ExitOnInputRule> Rule;
};
