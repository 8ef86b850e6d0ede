#pragma once
// Where full screen runs on Linux, which offers two display systems, and the program's own
// options about it: "--x11" and "--wayland" force one, "--idle DURATION" keeps the program
// running and shows the screensaver each time the desktop has been idle that long. They may
// stand anywhere on the command line; the rest of it is read as before. Pure logic.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class DisplaySystem {
  Automatic,  // Wayland where WAYLAND_DISPLAY names a compositor that can be used, else X11
  X11,
  Wayland,
};

struct DisplayOptions {
  DisplaySystem System = DisplaySystem::Automatic;
  std::optional<std::int64_t> IdleSeconds;  // "--idle": run as the desktop's idle watch
  std::vector<std::string> Rest;            // every other argument, in its order
  std::string Refusal;                      // one line for standard error, or empty
};

// Takes the display options out of the arguments after the program's name.
DisplayOptions TakeDisplayOptions(const std::vector<std::string>& arguments);

// "300", "300s", "5m", "1h", "1h30m": a duration in whole seconds, more than none; nullopt for
// anything else.
std::optional<std::int64_t> ParseDuration(std::string_view text);

// The lines of `benthorix --help` about these options.
const char* DisplayOptionsUsage();

// The choice of this run, set once by the program's start and read by full screen.
void ChooseDisplaySystem(DisplaySystem system);
DisplaySystem ChosenDisplaySystem();
