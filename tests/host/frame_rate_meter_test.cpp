/*
 * Feeds made-up start and end readings to a FrameRateMeter and compares the text it then gives. No
 * real clock is read, so the figures follow from the readings alone: frames and drawing time over
 * the span up to the end of the frame that completes a second.
 */
#include "host/frame_rate_meter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Readings in milliseconds.
constexpr std::int64_t PerSecond = 1000;

struct Pace {
  const char* Name;
  std::int64_t Period;   // between frame starts
  std::int64_t Drawing;  // of each frame
  std::int64_t Frames;   // how many are drawn, the first starting at 0
  std::vector<std::string> Expected;
};

TEST(FrameRateMeter, ReportsEachSecondFromTheFramesOfThatSecond) {
  // At a 17 ms period the 60th frame starts at 1003 and ends at 1007, so 60 frames in 1.007 s give
  // 59.6 and 240 ms of drawing gives 23.8%.
  const Pace paces[] = {
      {"no second over yet", 10, 5, 99, {}},
      {"sixty a second", 1000 / 60 + 1, 4, 60, {"FPS: 59.6", "Load: 23.8%"}},
      {"a slow second", 500, 100, 3, {"FPS: 2.7", "Load: 27.3%"}},
      {"drawing all the time", 250, 250, 4, {"FPS: 4.0", "Load: 100.0%"}},
      {"a stall stretches the second", 3000, 1, 2, {"FPS: 0.7", "Load: 0.1%"}},
  };
  for (const Pace& pace : paces) {
    FrameRateMeter meter(PerSecond, 0);
    for (std::int64_t frame = 0; frame < pace.Frames; ++frame) {
      const std::int64_t start = frame * pace.Period;
      meter.FrameDrawn(start, start + pace.Drawing);
    }
    EXPECT_EQ(meter.Lines(), pace.Expected) << pace.Name;
  }
}

TEST(FrameRateMeter, KeepsTheTextUntilTheNextSecondIsOver) {
  FrameRateMeter meter(PerSecond, 0);
  for (std::int64_t start = 0; start <= 1000; start += 100) meter.FrameDrawn(start, start + 10);
  const std::vector<std::string> first = meter.Lines();
  ASSERT_EQ(first, (std::vector<std::string>{"FPS: 10.9", "Load: 10.9%"}));
  // Half a second at a different pace changes nothing yet; the end of the second does.
  for (std::int64_t start = 1020; start < 1500; start += 20) meter.FrameDrawn(start, start + 10);
  EXPECT_EQ(meter.Lines(), first);
  // The second span starts at 1010, where the first ended: 24 frames above and 26 here, the last
  // ending at 2010, make 50 in 1000 ms.
  for (std::int64_t start = 1500; start <= 2010; start += 20) meter.FrameDrawn(start, start + 10);
  EXPECT_EQ(meter.Lines(), (std::vector<std::string>{"FPS: 50.0", "Load: 50.0%"}));
}

}  // namespace
