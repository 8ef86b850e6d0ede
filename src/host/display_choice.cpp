/*
 * Separates the display options from the rest of the command line and keeps the run's chosen
 * display system in one file-level variable. The parser walks the arguments once, gathers flags
 * and an idle time, and settles conflicts only after the loop, so the order of the options does
 * not matter. Its result does not touch the stored choice: a caller has to pass the system on to
 * the setter before the getter reports it.
 */
#include "host/display_choice.h"

#include <limits>

namespace {

DisplaySystem Chosen = DisplaySystem::Automatic;

constexpr std::int64_t LongestDuration = std::int64_t{366} * 24 * 3600;  // a year

std::optional<std::int64_t> SecondsPerUnit(char unit) {
  switch (unit) {
    case 's':
      return 1;
    case 'm':
      return 60;
    case 'h':
      return 3600;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Sums number-and-unit pairs from left to right: "1h30m" gives 1 * 3600, then 30 * 60, so 5400.
// Units may come in any order or repeat.
std::optional<std::int64_t> ParseDuration(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t total = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::int64_t number = 0;
    const std::size_t digitsStart = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      number = number * 10 + (text[at] - '0');
      // Checked at each digit, so a long run of digits is refused before number, or its product
      // with 3600, could overflow.
      if (number > LongestDuration) return std::nullopt;
      ++at;
    }
    // Refuses a sign, a space or a unit without a number.
    if (at == digitsStart) return std::nullopt;
    std::int64_t unit = 1;
    if (at < text.size()) {
      const std::optional<std::int64_t> perUnit = SecondsPerUnit(text[at]);
      if (!perUnit) return std::nullopt;
      unit = *perUnit;
      ++at;
    } else if (digitsStart > 0) {
      return std::nullopt;  // "1h30": the last number needs its unit too
    }
    total += number * unit;
    if (total > LongestDuration) return std::nullopt;
  }
  // "0" and "0m" parse but are refused here.
  if (total <= 0) return std::nullopt;
  return total;
}

DisplayOptions TakeDisplayOptions(const std::vector<std::string>& arguments) {
  DisplayOptions options;
  bool x11 = false;
  bool wayland = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--x11") {
      x11 = true;
    } else if (argument == "--wayland") {
      wayland = true;
    } else if (argument == "--idle" || argument.rfind("--idle=", 0) == 0) {
      std::string value;
      if (argument == "--idle") {
        if (i + 1 == arguments.size()) {
          options.Refusal = "--idle needs a duration: seconds, or such as 5m or 1h30m";
          return options;
        }
        // The next argument is consumed as the value even if it looks like an option, so "--idle
        // --x11" is refused as a bad duration.
        value = arguments[++i];
      } else {
        value = argument.substr(7);
      }
      // A later --idle replaces an earlier one.
      options.IdleSeconds = ParseDuration(value);
      if (!options.IdleSeconds) {
        options.Refusal = "--idle: '" + value +
                          "' is not a duration: seconds, or such as 5m or 1h30m";
        return options;
      }
    } else {
      options.Rest.push_back(argument);
    }
  }
  if (x11 && wayland) {
    options.Refusal = "--x11 and --wayland exclude each other";
  } else if (x11 && options.IdleSeconds) {
    options.Refusal = "--idle watches a Wayland desktop: it cannot go with --x11";
  } else if (x11) {
    options.System = DisplaySystem::X11;
  } else if (wayland || options.IdleSeconds) {
    options.System = DisplaySystem::Wayland;
  }
  return options;
}

const char* DisplayOptionsUsage() {
  return "\n"
         "On Linux, /S runs on Wayland where WAYLAND_DISPLAY is set and the compositor can be\n"
         "used, and on X11 otherwise (the preview, the settings dialog and XScreenSaver's modes\n"
         "are X11 only):\n"
         "  --x11              full screen on X11 (XWayland on a Wayland desktop)\n"
         "  --wayland          full screen on Wayland, or an error if it cannot be used\n"
         "  --idle DURATION    stay running and show the screensaver each time the Wayland\n"
         "                     desktop has been idle this long (300, 90s, 5m, 1h30m); input ends\n"
         "                     each showing. Benthorix never locks the screen.\n";
}

void ChooseDisplaySystem(DisplaySystem system) { Chosen = system; }

DisplaySystem ChosenDisplaySystem() { return Chosen; }
