// benthorix: the screensaver on X11. `/S` runs full screen, `/P <X window id>` runs inside that
// window (XScreenSaver starts us as `benthorix /P $XSCREENSAVER_WINDOW`), anything else opens
// the settings dialog.

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/message_box.h"
#include "platform/x11/fltk_message_box.h"
#include "platform/x11/screensaver_run.h"
#include "platform/x11/settings_dialog_view.h"
#include "settings/reg_file_registry.h"
#include "settings/settings_store.h"

int main(int argc, char** argv) {
  InstallFltkMessageBox();
  Fl_Window::default_xclass("benthorix");

  // The settings are read in every mode, before any window exists; a value that cannot be read
  // stops the program.
  RegFileRegistry registry(DefaultSettingsFile());
  try {
    LoadSettings(registry);
  } catch (const RegistryError& error) {
    ShowMessageBox(error.what(), "Error");
    return 1;
  }

  const CommandLine command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (command.Mode) {
    case RunMode::FullScreen:
      return RunFullScreen();
    case RunMode::Preview:
      return RunPreview(command.PreviewHandleText);
    case RunMode::Settings:
      return RunSettingsDialog(registry);
  }
  return 0;
}
