#pragma once
// The command line of benthorix-shot.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TShotOptions {
  std::uint64_t Seed = 1;
  std::int64_t Ticks = 0;      // world ticks before the frame
  int Width = 640;             // pixels
  int Height = 360;
  std::vector<std::pair<std::string, std::int32_t>> Settings;  // applied in the order given
  std::string Out;             // PNG path; may be empty only in bench mode
  int BenchFrames = 0;         // 0: no timing
  bool Help = false;
};

// The text --help prints.
std::string ShotUsage();

// Reads the arguments after the program name. False with `error` set on a bad argument.
bool ParseShotOptions(const std::vector<std::string>& args, TShotOptions& options,
                      std::string& error);

// Sets one of the seven settings by name after checking it against the settings dialog's range.
bool ApplySetting(const std::string& name, std::int32_t value, std::string& error);
