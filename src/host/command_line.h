#pragma once
// Reads the screensaver's command line: the classic one ("/S", "/P <handle>", the settings
// dialog) and, where the platform takes them, XScreenSaver's options. Pure logic: the platform
// layers pass their arguments in and act on the result.

#include <string>
#include <vector>

#include "host/parsed_command_line.h"

// Which command lines a platform takes.
enum class CommandLineStyle {
  ScreenSaver,              // "/S", "/P" and the settings dialog only
  WithXScreenSaverOptions,  // those, and XScreenSaver's options for its hacks
};

// The name under which the system lists the screensaver (string resource 1 on Windows).
inline constexpr const char* ScreenSaverName = "Benthorix Screen Saver";

// Decides the run mode from the arguments after the program's name. Only the first argument
// counts, compared as a whole in upper case; the rest are ignored. With XScreenSaver's options,
// a first argument that is one of them makes the whole line XScreenSaver's instead, and "/S"
// followed by one of them takes the settings among them for this run (-monitors span).
CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             CommandLineStyle style = CommandLineStyle::ScreenSaver);

// The application title of each mode.
const char* ApplicationTitle(RunMode mode);
