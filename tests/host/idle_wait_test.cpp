// The wait in whole milliseconds that Windows' loop sleeps between frames: a frame not yet due
// never gives 0 (the loop would spin on a core until it is), the wait is the shortest whole
// number of milliseconds that reaches the frame, and no wait means "forever".

#include "host/idle_wait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct IdleWaitCase {
  std::int64_t Counts;
  std::int64_t Frequency;
  std::uint32_t Milliseconds;
};

TEST(IdleWait, RoundsUpToWholeMilliseconds) {
  constexpr std::int64_t Qpc = 10'000'000;  // Windows' usual performance counter
  const IdleWaitCase cases[] = {
      {0, Qpc, 0},                  // a frame is due: no sleep
      {-3, Qpc, 0},                 // overdue
      {1, Qpc, 1},                  // a tenth of a microsecond still sleeps
      {9'999, Qpc, 1},
      {10'000, Qpc, 1},             // exactly one millisecond
      {10'001, Qpc, 2},
      {166'667, Qpc, 17},           // a 60 Hz refresh
      {1, 1'000'000'000, 1},        // a nanosecond clock
      {33'333'334, 1'000'000'000, 34},
      {1, 3, 334},                  // a third of a second, rounded up
      {7, 1, 7'000},
      {std::numeric_limits<std::int64_t>::max(), Qpc, LongestIdleWaitMilliseconds},
      {std::numeric_limits<std::int64_t>::max(), 1, LongestIdleWaitMilliseconds},
  };
  for (const IdleWaitCase& c : cases) {
    EXPECT_EQ(IdleWaitMilliseconds(c.Counts, c.Frequency), c.Milliseconds)
        << c.Counts << " counts at " << c.Frequency << " a second";
  }
  EXPECT_NE(LongestIdleWaitMilliseconds, 0xFFFFFFFFu) << "Windows' waits take that as forever";
}

// Every wait shorter than a refresh, at the clocks the platforms have: never 0, long enough to
// reach the frame, and not a millisecond longer.
TEST(IdleWait, AFrameNotYetDueAlwaysSleepsJustLongEnough) {
  for (const std::int64_t frequency : {1'000LL, 3'579'545LL, 10'000'000LL, 1'000'000'000LL}) {
    const std::int64_t refresh = frequency / 60 + 1;
    for (std::int64_t counts = 1; counts <= refresh; counts += 1 + refresh / 5'000) {
      const std::int64_t ms = IdleWaitMilliseconds(counts, frequency);
      ASSERT_GE(ms, 1) << counts << " counts at " << frequency;
      ASSERT_GE(ms * frequency, counts * 1000) << counts << " counts at " << frequency;
      ASSERT_LT((ms - 1) * frequency, counts * 1000) << counts << " counts at " << frequency;
    }
  }
}

}  // namespace
