#include "host/entry_point.h"

#include "host/command_line.h"
#include "host/message_box.h"
#include "settings/settings_store.h"

int RunProgram(Registry& registry, const std::vector<std::string>& arguments,
               const ModeRunners& run) {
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
      return run.FullScreen();
    case RunMode::Preview:
      return run.Preview(command.PreviewHandleText);
    case RunMode::Settings:
      return run.Settings(registry);
  }
  return 0;
}
