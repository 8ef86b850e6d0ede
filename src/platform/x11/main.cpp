// benthorix: the screensaver on X11. `/S` runs full screen, `/P <X window id>` runs inside that
// window, and XScreenSaver's options (`--root` and the rest, see `benthorix --help`) run it as
// XScreenSaver runs its hacks; anything else opens the settings dialog.

#include <FL/Fl_Window.H>

#include <string>
#include <vector>

#include "host/entry_point.h"
#include "platform/x11/termination_signals.h"

int main(int argc, char** argv) {
  InstallTerminationSignals();
  Fl_Window::default_xclass("benthorix");
  return RunProgram(std::vector<std::string>(argv + 1, argv + argc));
}
