#pragma once
// The program's start, the same on every platform: load the settings before any window exists,
// then run the mode the command line asks for. The platform supplies the three modes.

#include <string>
#include <vector>

class Registry;

struct ModeRunners {
  int (*FullScreen)();
  int (*Preview)(const std::string& handleText);
  int (*Settings)(Registry& registry);
};

// Returns the program's exit status: 1 when the settings cannot be read (the reason is shown in
// a message box), else whatever the mode returns.
int RunProgram(Registry& registry, const std::vector<std::string>& arguments,
               const ModeRunners& run);
