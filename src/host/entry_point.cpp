#include "host/entry_point.h"

#include <iostream>

#include "host/command_line.h"
#include "host/message_box.h"
#include "host/settings_overrides.h"
#include "host/xscreensaver_options.h"
#include "settings/settings_store.h"

namespace {

CommandLineStyle StyleOf(const ModeRunners& run) {
  const bool takesXScreenSaver = run.Root && run.WindowId && run.Window;
  return takesXScreenSaver ? CommandLineStyle::WithXScreenSaverOptions
                           : CommandLineStyle::ScreenSaver;
}

}  // namespace

int RunProgram(Registry& registry, const std::vector<std::string>& arguments,
               const ModeRunners& run) {
  // Help and a bad option are answered before the settings are touched: neither depends on
  // them, and a typing mistake should not create the settings file.
  const CommandLine command = ParseCommandLine(arguments, StyleOf(run));
  if (command.Mode == RunMode::Help) {
    std::cout << XScreenSaverUsage() << std::flush;
    return 0;
  }
  if (command.Mode == RunMode::Refused) {
    std::cerr << command.Refusal << std::endl;
    return BadCommandLineStatus;
  }

  // The settings are read in every mode, before any window exists; a value that cannot be read
  // stops the program.
  try {
    LoadSettings(registry);
  } catch (const RegistryError& error) {
    ShowMessageBox(error.what(), "Error");
    return 1;
  }
  // Only the screensaver modes get overrides, and they never save.
  ApplySettingsOverrides(command.Overrides);

  const HackOptions options{command.ShowFps};
  switch (command.Mode) {
    case RunMode::FullScreen:
      return run.FullScreen();
    case RunMode::Preview:
      return run.Preview(command.PreviewHandleText);
    case RunMode::Settings:
      return run.Settings(registry);
    case RunMode::Root:
      return run.Root(options);
    case RunMode::WindowId:
      return run.WindowId(command.PreviewHandleText, options);
    case RunMode::Window:
      return run.Window(options);
    case RunMode::Help:
    case RunMode::Refused:
      break;  // answered above
  }
  return 0;
}
