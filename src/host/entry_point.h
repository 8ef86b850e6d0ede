#pragma once
// The program's start, the same on every platform: message boxes installed, the settings loaded
// before any window exists, then the mode the command line asks for. Everything it needs of
// the platform comes through host/platform.h.

#include <string>
#include <vector>

// `arguments`: the command line after the program's name. Returns the program's exit status:
// 1 when the settings cannot be read (the reason is shown in a message box), else whatever the
// mode returns.
int RunProgram(const std::vector<std::string>& arguments);
