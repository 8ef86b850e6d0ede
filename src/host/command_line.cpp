#include "host/command_line.h"

#include <cctype>

#include "host/xscreensaver_options.h"

namespace {

std::string ToUpperAscii(std::string text) {
  // Without the cast, a byte above 127 would be negative where char is signed, and std::toupper is
  // undefined for that.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// What the system's screensaver settings pass to open the dialog: "/C", or "/C:" and the window
// that owns it; and nothing at all.
bool AsksForTheDialog(const std::string& upperCaseArgument) {
  return upperCaseArgument.empty() || upperCaseArgument == "/C" ||
         upperCaseArgument.rfind("/C:", 0) == 0;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, CommandLineStyle style) {
  CommandLine result;
  if (args.empty()) return result;
  if (style == CommandLineStyle::WithXScreenSaverOptions && IsXScreenSaverOption(args[0])) {
    return ParseXScreenSaverOptions(args);
  }
  const std::string mode = ToUpperAscii(args[0]);
  if (mode == "/S") {
    // On X11, settings for this run may follow; anything else after /S is ignored as before.
    if (style == CommandLineStyle::WithXScreenSaverOptions && args.size() > 1 &&
        IsXScreenSaverOption(args[1])) {
      return ParseFullScreenOptions(args);
    }
    result.Mode = RunMode::FullScreen;
  } else if (mode == "/P") {
    result.Mode = RunMode::Preview;
    if (args.size() > 1) result.PreviewHandleText = args[1];
  } else if (!AsksForTheDialog(mode)) {
    result.UnknownOption = args[0];
  }
  return result;
}

const char* ApplicationTitle(RunMode mode) {
  return mode == RunMode::Settings ? "Benthorix screensaver configuration"
                                   : "Benthorix screensaver";
}
