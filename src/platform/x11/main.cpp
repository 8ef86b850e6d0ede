// benthorix: the screensaver on X11 and Wayland. `/S` runs full screen (natively on a Wayland
// desktop, see host/display_choice.h), `/P <X window id>` runs inside that window, and XScreenSaver's options (`--root` and the rest, see `benthorix --help`) run it as
// XScreenSaver runs its hacks; anything else opens the settings dialog.

#include <FL/Fl_Window.H>

#include <iostream>
#include <string>
#include <vector>

#include "host/display_choice.h"
#include "host/entry_point.h"
#include "host/wayland_platform.h"
#include "platform/x11/termination_signals.h"

int main(int argc, char** argv) {
  InstallTerminationSignals();
  Fl_Window::default_xclass("benthorix");
  // --x11, --wayland and --idle may stand anywhere; the rest is the command line as before.
  const DisplayOptions display = TakeDisplayOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!display.Refusal.empty()) {
    std::cerr << "benthorix: " << display.Refusal << std::endl;
    return BadCommandLineStatus;
  }
  ChooseDisplaySystem(display.System);
  if (display.IdleSeconds) return RunWaylandIdleWatch(*display.IdleSeconds);
  return RunProgram(display.Rest);
}
