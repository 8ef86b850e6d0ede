#pragma once
// The program's start, the same on every platform: read the command line, load the settings
// before any window exists, lay the command line's settings over them, then run the mode the
// command line asks for. The platform supplies the modes.

#include <string>
#include <vector>

class Registry;

// How XScreenSaver's modes draw, besides the world.
struct HackOptions {
  bool ShowFps = false;  // the frame-rate overlay in the lower-left corner
};

struct ModeRunners {
  int (*FullScreen)();
  int (*Preview)(const std::string& handleText);
  int (*Settings)(Registry& registry);
  // XScreenSaver's modes. A platform without XScreenSaver leaves them empty, and then takes
  // only the classic command line: "-root" there opens the settings dialog, as any other
  // argument does.
  int (*Root)(const HackOptions& options) = nullptr;
  int (*WindowId)(const std::string& handleText, const HackOptions& options) = nullptr;
  int (*Window)(const HackOptions& options) = nullptr;
};

// Exit status of a command line that cannot be used; nothing is drawn then.
inline constexpr int BadCommandLineStatus = 2;

// Returns the program's exit status: 0 after the usage text, BadCommandLineStatus for an option
// that cannot be used (one line on standard error says why, before the settings are read), 1
// when the settings cannot be read (the reason is shown in a message box), else whatever the
// mode returns.
int RunProgram(Registry& registry, const std::vector<std::string>& arguments,
               const ModeRunners& run);
