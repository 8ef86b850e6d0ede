#pragma once
// What the screensaver host asks for on the command line, and the conversion of the preview
// window's handle. Pure logic: the platform layers pass their arguments in and act on the result.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/settings_overrides.h"

enum class RunMode {
  FullScreen,  // "/S"
  Preview,     // "/P <window handle>"
  Settings,    // anything else, or nothing
  // XScreenSaver's command line (xscreensaver_options.h):
  Root,      // "-root": the window XScreenSaver hands over, or else the root window
  WindowId,  // "-window-id <X window id>": inside that window, like "/P"
  Window,    // "-window", or only options: an ordinary window of its own
  Help,      // "-h", "-help": the usage text on standard output
  Refused,   // an option that cannot be used: CommandLine::Refusal says why
};

// Which command lines a platform takes.
enum class CommandLineStyle {
  ScreenSaver,              // "/S", "/P" and the settings dialog only
  WithXScreenSaverOptions,  // those, and XScreenSaver's options for its hacks
};

struct CommandLine {
  RunMode Mode = RunMode::Settings;
  // The argument after "/P" or "-window-id", still as text: "/P" converts it only once the main
  // window exists, so that a bad handle is reported at the same moment on every platform.
  std::string PreviewHandleText;
  bool ShowFps = false;  // "-fps": the frame-rate overlay
  // XScreenSaver's modes only: the world runs 30 seconds before the first frame, so that the
  // first frame already shows creatures ("-empty-sea" turns it off).
  bool PopulatedSea = true;
  // XScreenSaver's modes only: "-delay N", a rest of N microseconds after every frame. None
  // given: frames follow the display, every second refresh on a software GL renderer.
  std::optional<std::int32_t> DelayMicroseconds;
  SettingsOverrides Overrides;
  std::string Refusal;  // one line for standard error, naming the option and what it takes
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

// Raised when the preview handle is missing or not a number. Its text is the one shown to the
// user: "'<text>' is not a valid integer value".
class InvalidIntegerError : public std::runtime_error {
 public:
  explicit InvalidIntegerError(const std::string& text);
};

// A Windows preview handle: a signed 32-bit decimal integer with an optional sign.
std::int32_t ParseWindowsPreviewHandle(const std::string& text);

// An X window id: decimal, or hexadecimal after "0x" or "0X" as X tools print it. X ids are
// unsigned 32-bit numbers, so a sign is refused.
std::uint32_t ParseXPreviewHandle(const std::string& text);
