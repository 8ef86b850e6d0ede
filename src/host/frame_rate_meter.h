#pragma once
// What the frame-rate overlay (-fps) says: frames presented per second and the share of the
// time spent drawing them, measured over one second at a time and replaced once a second, so
// that the figures can be read rather than flicker. It takes readings of the caller's clock
// and holds none of its own.

#include <cstdint>
#include <string>
#include <vector>

class FrameRateMeter {
 public:
  // countsPerSecond: the frequency of the readings; start: the reading the first second begins
  // at.
  FrameRateMeter(std::int64_t countsPerSecond, std::int64_t start);

  // One frame, drawn from the reading drawStart to drawEnd. A second that is over by drawEnd
  // ends here: its figures replace the text.
  void FrameDrawn(std::int64_t drawStart, std::int64_t drawEnd);

  // The overlay's lines, top to bottom ("FPS: 59.9", "Load: 23.4%"); none until the first
  // second is over.
  const std::vector<std::string>& Lines() const { return Text; }

 private:
  std::int64_t CountsPerSecond;
  std::int64_t SecondStart;
  std::int64_t Frames = 0;
  std::int64_t Drawing = 0;  // counts spent drawing since SecondStart
  std::vector<std::string> Text;
};
