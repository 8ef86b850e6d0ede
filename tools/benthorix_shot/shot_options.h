#pragma once
// The command line of benthorix-shot.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frame_names.h"

// What --out names.
enum class ShotOutput {
  StillPng,      // one frame
  AnimatedWebp,  // a recording of --frames frames in one file
  NumberedPngs,  // a recording, one PNG a frame, numbered from 1 through the name's %d
};

struct ShotOptions {
  std::uint64_t Seed = 1;
  std::int64_t Ticks = 0;      // world ticks before the frame
  int Width = 640;             // pixels
  int Height = 360;
  std::vector<std::pair<std::string, std::int32_t>> Settings;  // applied in the order given
  std::string Out;             // output path; may be empty only in bench mode
  ShotOutput Output = ShotOutput::StillPng;
  FrameNamePattern Names;     // NumberedPngs: how a frame's number makes its file name
  int Frames = 0;              // frames to record; 0: one still picture
  int Fps = 30;                // frames a second of a recording; divides the 60 ticks a second
  int Quality = -1;            // WebP: 0..100 lossy; below 0 lossless
  int BenchFrames = 0;         // 0: no timing
  double RenderScale = 1.0;    // drawn at this scale in each direction and stretched, as
                               // software GL's screensaver may draw it: 0.5..1
  bool Help = false;
};

// The text --help prints.
std::string ShotUsage();

// Reads the arguments after the program name. False with `error` set on a bad argument.
bool ParseShotOptions(const std::vector<std::string>& args, ShotOptions& options,
                      std::string& error);

// Sets one of the seven settings by name after checking it against the settings dialog's range.
bool ApplySetting(const std::string& name, std::int32_t value, std::string& error);
