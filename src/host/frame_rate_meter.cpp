/*
 * Adds up frames and their drawing time until a second has passed, then turns the sums into two
 * lines of text and starts again.
 */
#include "host/frame_rate_meter.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string OneDecimal(const char* label, double value, const char* unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%s: %.1f%s", label, value, unit);
  return text;
}

}  // namespace

FrameRateMeter::FrameRateMeter(std::int64_t countsPerSecond, std::int64_t start)
    : CountsPerSecond(std::max<std::int64_t>(1, countsPerSecond)), SecondStart(start) {}

void FrameRateMeter::FrameDrawn(std::int64_t drawStart, std::int64_t drawEnd) {
  ++Frames;
  Drawing += std::max<std::int64_t>(0, drawEnd - drawStart);
  const std::int64_t elapsed = drawEnd - SecondStart;
  if (elapsed < CountsPerSecond) return;
  // The frame that crosses the second belongs to it, so the rate divides by the real span: 60
  // frames in 1.2 seconds give 50.0.
  const double seconds = static_cast<double>(elapsed) / static_cast<double>(CountsPerSecond);
  const double load = std::min(1.0, static_cast<double>(Drawing) / static_cast<double>(elapsed));
  Text = {OneDecimal("FPS", static_cast<double>(Frames) / seconds, ""),
          OneDecimal("Load", 100.0 * load, "%")};
  SecondStart = drawEnd;
  Frames = 0;
  Drawing = 0;
}
