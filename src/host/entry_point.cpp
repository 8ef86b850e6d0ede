#include "host/entry_point.h"

#include <iostream>

#include "host/command_line.h"
#include "host/display_choice.h"
#include "host/message_box.h"
#include "host/settings_overrides.h"
#include "host/xscreensaver_options.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

namespace {

CommandLineStyle StyleOf(const ModeRunners& run) {
  const bool takesXScreenSaver = run.Root && run.WindowId && run.Window;
  return takesXScreenSaver ? CommandLineStyle::WithXScreenSaverOptions
                           : CommandLineStyle::ScreenSaver;
}

// The modes a hack runs in. XScreenSaver ends its hacks with a signal, and a box that nobody
// can see or close would keep one alive: their errors go to standard error only.
bool RunsAsHack(RunMode mode) {
  return mode == RunMode::Root || mode == RunMode::WindowId || mode == RunMode::Window;
}

// The modes XScreenSaver drives. Its settings page leaves out every value equal to its default,
// so its command line must be the whole truth, as for every other hack: a setting it does not
// pass takes the built-in default, never a value stored by Benthorix's own dialog.
bool SettingsComeFromTheCommandLine(RunMode mode) {
  return mode == RunMode::Root || mode == RunMode::WindowId;
}

// The dialog still opens, as it always has for anything it does not know; the line says why,
// for whoever mistyped an option.
std::string UnknownOptionNotice(const std::string& option, CommandLineStyle style) {
  const char* known = style == CommandLineStyle::WithXScreenSaverOptions
                          ? "benthorix --help lists them"
                          : "/S, /P <window> or /C";
  return "'" + option + "' is not an option (" + known + "); the settings dialog opens instead.";
}

}  // namespace

int RunProgram(Registry& registry, const std::vector<std::string>& arguments,
               const ModeRunners& run) {
  // Help and a bad option are answered before the settings are touched: neither depends on
  // them, and a typing mistake should not create the settings file.
  const CommandLine command = ParseCommandLine(arguments, StyleOf(run));
  if (command.Mode == RunMode::Help) {
    // Only the Linux program takes XScreenSaver's options, and it runs on Wayland too.
    std::cout << XScreenSaverUsage() << DisplayOptionsUsage() << std::flush;
    return 0;
  }
  if (command.Mode == RunMode::Refused) {
    std::cerr << command.Refusal << std::endl;
    return BadCommandLineStatus;
  }

  if (!command.UnknownOption.empty()) {
    std::cerr << StandardErrorLines(UnknownOptionNotice(command.UnknownOption, StyleOf(run)))
              << std::flush;
  }

  if (RunsAsHack(command.Mode)) SetMessageBoxHandler(nullptr);

  // The stored settings are read in every other mode, before any window exists; a value that
  // cannot be read stops the program.
  if (SettingsComeFromTheCommandLine(command.Mode)) {
    SetDefaultSettings();
  } else {
    try {
      const std::string notice = LoadSettings(registry);
      if (!notice.empty()) std::cerr << StandardErrorLines(notice) << std::flush;
    } catch (const RegistryError& error) {
      ShowMessageBox(error.what(), "Error");
      return 1;
    }
  }
  // Only the screensaver modes get overrides, and they never save.
  ApplySettingsOverrides(command.Overrides);

  const HackOptions options{command.ShowFps, command.PopulatedSea, command.DelayMicroseconds,
                            true};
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
