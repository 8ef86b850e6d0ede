/*
 * Sorts a command line by its first argument: one of XScreenSaver's options, or /S followed by
 * one, passes the whole line to that parser; the rest is settled here.
 */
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
  }
  // Any other first word, "/X" for example, returns CommandLine's defaults.
  return result;
}

const char* ApplicationTitle(RunMode mode) {
  return mode == RunMode::Settings ? "Benthorix screensaver configuration"
                                   : "Benthorix screensaver";
}
