#include "host/entry_point.h"

#include "host/command_line.h"
#include "host/message_box.h"
#include "host/platform.h"
#include "settings/settings_store.h"

int RunProgram(const std::vector<std::string>& arguments) {
  SetMessageBoxHandler(ShowSystemMessageBox);
  Registry& registry = UserRegistry();

  // The settings are read in every mode, before any window exists; a value that cannot be read
  // stops the program.
  try {
    LoadSettings(registry);
  } catch (const RegistryError& error) {
    ShowMessageBox(error.what(), "Error");
    return 1;
  }

  const CommandLine command = ParseCommandLine(arguments);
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
