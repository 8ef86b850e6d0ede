#pragma once
// What a command line asks for: the run mode and what goes with it. Both readers of the command
// line (command_line.h, xscreensaver_options.h) give one.

#include <cstdint>
#include <optional>
#include <string>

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
  // A first argument that names no mode ("-bogus", "/X"): the settings dialog opens all the
  // same, and one line on standard error names it. Empty for nothing, "/C" and "/C:<window>".
  std::string UnknownOption;
};
