#pragma once
// The program's start, the same on every platform: read the command line, install the message
// box, load the settings before any window exists, lay the command line's settings over them,
// then run the mode the command line asks for. Everything it needs of the platform comes
// through host/platform.h.

#include <string>
#include <vector>

#include "host/platform.h"

class Registry;

// The modes a run can end up in. XScreenSaver's three are null where the platform has none.
struct ModeRunners {
  int (*FullScreen)();
  int (*Preview)(const std::string& handleText);
  int (*Settings)(Registry& registry);
  int (*Root)(const HackOptions& options) = nullptr;
  int (*WindowId)(const std::string& handleText, const HackOptions& options) = nullptr;
  int (*Window)(const HackOptions& options) = nullptr;
};

// Exit status of a command line that cannot be used; nothing is drawn then.
inline constexpr int BadCommandLineStatus = 2;

// The platform's entry: `arguments` is the command line after the program's name. Installs the
// platform's message box and runs the platform's modes over the user's registry.
int RunProgram(const std::vector<std::string>& arguments);

// The flow itself, over any registry and modes (the tests give their own). Returns the
// program's exit status: 0 after the usage text, BadCommandLineStatus for an option that cannot
// be used (one line on standard error says why, before the settings are read), 1 when the
// settings cannot be read (the reason is shown in a message box), else whatever the mode returns.
// XScreenSaver's modes (-root, -window-id) take their settings from the command line and the
// built-in defaults alone; /S, /P, -window and the dialog read the registry. In those two and
// -window no box is shown: standard error alone says what went wrong.
int RunProgram(Registry& registry, const std::vector<std::string>& arguments,
               const ModeRunners& run);
