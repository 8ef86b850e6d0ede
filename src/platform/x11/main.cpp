// benthorix: the screensaver on X11. `/S` runs full screen, `/P <X window id>` runs inside that
// window, and XScreenSaver's options (`--root` and the rest, see `benthorix --help`) run it as
// XScreenSaver runs its hacks; anything else opens the settings dialog.

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <string>
#include <vector>

#include "host/entry_point.h"
#include "platform/x11/fltk_message_box.h"
#include "platform/x11/hack_modes.h"
#include "platform/x11/screensaver_run.h"
#include "platform/x11/settings_dialog_view.h"
#include "settings/reg_file_registry.h"

int main(int argc, char** argv) {
  InstallFltkMessageBox();
  Fl_Window::default_xclass("benthorix");
  RegFileRegistry registry(DefaultSettingsFile());
  return RunProgram(registry, std::vector<std::string>(argv + 1, argv + argc),
                    ModeRunners{&RunFullScreen, &RunPreview, &RunSettingsDialog, &RunRoot,
                                &RunWindowId, &RunWindow});
}
