#pragma once
// The command line of XScreenSaver's hacks: how to run (-root, -window-id ID, -window), the
// frame-rate overlay (-fps), and the seven settings for one run. Options are spelled with one
// dash or two (XScreenSaver itself passes "--root"), and a value follows as the next argument or
// after "=". The last of a repeated option counts. Pure logic, like the rest of the command line.

#include <cstdint>
#include <string>
#include <vector>

#include "host/parsed_command_line.h"

// The longest rest after a frame that -delay takes: one second.
inline constexpr std::int32_t MaxDelayMicroseconds = 1'000'000;

// True when `argument` is one of these options in any of its spellings. A command line whose
// first argument is one is read by ParseXScreenSaverOptions; any other stays the classic one.
bool IsXScreenSaverOption(const std::string& argument);

// Reads every argument as one of these options. The mode is Window when no other is asked for,
// Help as soon as -h or -help comes, and Refused at the first argument that is not an option, a
// value that is missing, not a number or outside the settings dialog's range, or a value given
// to an option that takes none.
CommandLine ParseXScreenSaverOptions(const std::vector<std::string>& args);

// "/S" followed by options (args[0] is "/S"): full screen with these settings for this run, such
// as -monitors span. Only the settings and -help may follow; anything else is Refused.
CommandLine ParseFullScreenOptions(const std::vector<std::string>& args);

// What -help prints: both command lines, every option with its range.
std::string XScreenSaverUsage();
