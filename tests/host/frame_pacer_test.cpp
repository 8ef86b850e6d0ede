#include "host/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/frame_clock.h"

namespace {

constexpr std::int64_t Nanoseconds = 1'000'000'000;
constexpr std::int64_t Ms = 1'000'000;

// A display and a platform loop around the pacer, in nanoseconds. Each pass waits as the pacer
// asks (plus `oversleep`, as a real sleep ends late), renders for `render`, then swaps: a swap
// that honours the interval returns at the display's next refresh, any other at once.
struct PacerLoop {
  double DisplayHz = 60;     // the real display
  bool SwapWaits = false;    // what the swap really does
  std::int64_t Render = 2 * Ms;
  std::int64_t Oversleep = 0;

  std::vector<std::int64_t> PassStarts;
  std::int64_t Waited = 0;

  void Run(FramePacer& pacer, int passes, FrameClock* clock = nullptr) {
    std::int64_t now = 0;
    const double refresh = Nanoseconds / DisplayHz;
    for (int i = 0; i < passes; ++i) {
      const std::int64_t wait = pacer.WaitBefore(now);
      if (wait > 0) {
        now += wait + Oversleep;
        Waited += wait;
      }
      PassStarts.push_back(now);
      if (clock) clock->Pass(now);
      now += Render;
      if (SwapWaits) now = static_cast<std::int64_t>(std::ceil(now / refresh) * refresh);
      pacer.FramePresented(now);
    }
  }

  // Passes per second over the whole run, the first pass excluded.
  double PassRate() const {
    const double span = static_cast<double>(PassStarts.back() - PassStarts.front());
    return (static_cast<double>(PassStarts.size()) - 1) * Nanoseconds / span;
  }

  std::int64_t ShortestInterval() const {
    std::int64_t shortest = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 1; i < PassStarts.size(); ++i)
      shortest = std::min(shortest, PassStarts[i] - PassStarts[i - 1]);
    return shortest;
  }
};

struct PacingCase {
  const char* Name;
  double ReportedHz;    // what the platform tells the pacer
  bool ToldHonoured;    // what the platform believes of the swap interval
  bool SwapWaits;       // what the swap really does
  bool Unpaced;
  std::int64_t Render;
  std::int64_t Oversleep;
  double ExpectedRate;  // passes per second
  bool ExpectWaits;     // whether the pacer ever asks for a wait
  int RefreshesPerFrame = 1;
  std::int64_t PauseAfterFrame = 0;
};

void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.Name; }

class FramePacingTest : public testing::TestWithParam<PacingCase> {};

}  // namespace

TEST_P(FramePacingTest, PassesComeNoFasterThanTheDisplay) {
  const PacingCase& c = GetParam();
  FramePacer pacer(Nanoseconds);
  pacer.SetRefreshRate(c.ReportedHz);
  pacer.SetSwapIntervalHonoured(c.ToldHonoured);
  pacer.SetUnpaced(c.Unpaced);
  pacer.SetRefreshesPerFrame(c.RefreshesPerFrame);
  pacer.SetPauseAfterFrame(c.PauseAfterFrame);
  PacerLoop loop;
  loop.DisplayHz = c.ReportedHz >= 20 && c.ReportedHz <= 500 ? c.ReportedHz : 60;
  loop.SwapWaits = c.SwapWaits;
  loop.Render = c.Render;
  loop.Oversleep = c.Oversleep;
  loop.Run(pacer, 600);
  EXPECT_NEAR(loop.PassRate(), c.ExpectedRate, c.ExpectedRate * 0.01);
  EXPECT_EQ(loop.Waited > 0, c.ExpectWaits);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FramePacingTest,
    testing::Values(
        // Xvfb, Wine, drivers that ignore the interval: the pacer spaces the passes itself.
        PacingCase{"IgnoredIntervalAt60Hz", 60, false, false, false, 2 * Ms, 0, 60, true},
        PacingCase{"IgnoredIntervalAt75Hz", 75, false, false, false, 2 * Ms, 0, 75, true},
        PacingCase{"IgnoredIntervalAt144Hz", 144, false, false, false, 1 * Ms, 0, 144, true},
        PacingCase{"UnknownRateMeans60Hz", 0, false, false, false, 2 * Ms, 0, 60, true},
        // Sleeps that end late do not add up: passes stay due on the refresh grid.
        PacingCase{"LateWakeUpsDoNotDrift", 60, false, false, false, 2 * Ms, 3 * Ms, 60, true},
        // The swap waits for the display: the pacer never waits on top of it.
        PacingCase{"HonouredInterval", 60, true, true, false, 2 * Ms, 0, 60, false},
        PacingCase{"HonouredIntervalSlowFrames", 60, true, true, false, 20 * Ms, 0, 30, false},
        // Frames slower than the display are never held back.
        PacingCase{"SlowFramesRunAtOnce", 60, false, false, false, 25 * Ms, 0, 40, false},
        // Benchmarks ask for every frame there is.
        PacingCase{"Unpaced", 60, false, false, true, 2 * Ms, 0, 500, false},
        // Every second refresh: the pacer waits whether or not the swap does.
        PacingCase{"HalfRateIgnoredInterval", 60, false, false, false, 2 * Ms, 0, 30, true, 2},
        PacingCase{"HalfRateHonouredInterval", 60, true, true, false, 2 * Ms, 0, 30, true, 2},
        PacingCase{"HalfRateLateWakeUps", 60, false, false, false, 2 * Ms, 3 * Ms, 30, true, 2},
        PacingCase{"ThirdRateAt75Hz", 75, false, false, false, 2 * Ms, 0, 25, true, 3},
        PacingCase{"HalfRateSlowFramesRunAtOnce", 60, false, false, false, 40 * Ms, 0, 25,
                    false, 2},
        PacingCase{"HalfRateUnpaced", 60, false, false, true, 2 * Ms, 0, 500, false, 2},
        PacingCase{"NoRefreshesMeansEveryOne", 60, false, false, false, 2 * Ms, 0, 60, true, 0},
        // A pause after each frame, as a hack's --delay: 2 ms drawing and 48 ms of rest.
        PacingCase{"PauseAfterFrame", 60, false, false, false, 2 * Ms, 0, 20, true, 1, 48 * Ms},
        PacingCase{"PauseAfterFrameHonouredInterval", 60, true, true, false, 2 * Ms, 0, 20, true,
                    1, 48 * Ms},
        // A short pause never lets frames outrun the display...
        PacingCase{"ShortPauseKeepsTheRefresh", 60, false, false, false, 2 * Ms, 0, 60, true, 1,
                    1 * Ms},
        // ...and a slow frame is followed by the pause all the same.
        PacingCase{"PauseAfterASlowFrame", 60, false, false, false, 30 * Ms, 0, 20, true, 1,
                    20 * Ms},
        PacingCase{"PauseUnpaced", 60, false, false, true, 2 * Ms, 0, 500, false, 1, 48 * Ms}),
    [](const testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.Name); });

// The platform believed the swap would wait, but it returns at once: after a short run of fast
// swaps the pacer takes over, and from then on no two passes come closer than a refresh period.
TEST(FramePacer, NoticesASwapIntervalThatIsNotHonoured) {
  FramePacer pacer(Nanoseconds);
  pacer.SetRefreshRate(60);
  pacer.SetSwapIntervalHonoured(true);
  PacerLoop loop;
  loop.Run(pacer, FramePacer::FastSwapsToNotice + 1);
  EXPECT_TRUE(pacer.Pacing());
  loop.PassStarts.clear();
  loop.Run(pacer, 120);
  EXPECT_GE(loop.ShortestInterval(), pacer.Period() - 2 * Ms - 1);
  EXPECT_NEAR(loop.PassRate(), 60, 0.6);
}

// An honoured interval with frames as fast as the display is never mistaken for an ignored one,
// nor are a few quick swaps (a driver queueing a frame or two ahead).
TEST(FramePacer, KeepsTrustingASwapThatWaits) {
  FramePacer pacer(Nanoseconds);
  pacer.SetRefreshRate(60);
  pacer.SetSwapIntervalHonoured(true);
  std::int64_t now = 0;
  for (int i = 0; i < FramePacer::FastSwapsToNotice - 1; ++i) pacer.FramePresented(now += Ms);
  for (int i = 0; i < 100; ++i) pacer.FramePresented(now += pacer.Period());
  for (int i = 0; i < FramePacer::FastSwapsToNotice - 1; ++i) pacer.FramePresented(now += Ms);
  EXPECT_FALSE(pacer.Pacing());
  EXPECT_EQ(pacer.WaitBefore(now), 0);
}

TEST(FramePacer, RefreshRatesOutsideTheKnownRangeMean60Hz) {
  struct {
    double Hz;
    std::int64_t Period;
  } const cases[] = {{60, 16'666'667},
                     {59.94, 16'683'350},
                     {20, 50'000'000},
                     {500, 2'000'000},
                     {19.9, 16'666'667},
                     {501, 16'666'667},
                     {0, 16'666'667},
                     {-75, 16'666'667},
                     {std::nan(""), 16'666'667},
                     {std::numeric_limits<double>::infinity(), 16'666'667}};
  for (const auto& c : cases) {
    FramePacer pacer(Nanoseconds);
    pacer.SetRefreshRate(c.Hz);
    EXPECT_EQ(pacer.Period(), c.Period) << c.Hz << " Hz";
  }
  FramePacer milliseconds(1000);  // a millisecond tick count still gets a whole period
  milliseconds.SetRefreshRate(60);
  EXPECT_EQ(milliseconds.Period(), 17);
}

// A pass that ran although the pacer asked to wait (the platform had input to handle) does not
// earn the next pass a longer wait than one period; a long pause does not bring a burst.
TEST(FramePacer, EarlyPassesAndPausesDoNotUpsetTheSchedule) {
  FramePacer pacer(Nanoseconds);
  pacer.SetRefreshRate(60);
  std::int64_t now = 0;
  EXPECT_EQ(pacer.WaitBefore(now), 0) << "the first frame is drawn at once";
  for (int i = 0; i < 10; ++i) pacer.FramePresented(now += Ms);
  EXPECT_LE(pacer.WaitBefore(now), pacer.Period());
  now += 5 * Nanoseconds;  // the frame clock was switched off for a while
  EXPECT_EQ(pacer.WaitBefore(now), 0);
  pacer.FramePresented(now += Ms);  // late, so the next pass may follow at once...
  pacer.FramePresented(now += Ms);
  EXPECT_EQ(pacer.WaitBefore(now), pacer.Period() - Ms) << "...but the one after it waits";
}

// Paced passes leave the frame clock's contract as it is: one render a pass, and ticks from the
// elapsed time, so the world still runs at 60 ticks a second, at every refresh of a 75 Hz display
// as at every second refresh (two ticks a frame) of a 60 Hz one. Ten seconds each.
TEST(FramePacer, TheFrameClockStillTicksAtItsRate) {
  const struct {
    double Hz;
    int RefreshesPerFrame, Passes;
  } cases[] = {{75, 1, 750}, {60, 2, 300}};
  for (const auto& c : cases) {
    FramePacer pacer(Nanoseconds);
    pacer.SetRefreshRate(c.Hz);
    pacer.SetRefreshesPerFrame(c.RefreshesPerFrame);
    FrameClock clock(Nanoseconds, 0);
    clock.MayRender = clock.MayProcess = true;
    int renders = 0, ticks = 0;
    clock.OnRender = [&] { ++renders; };
    clock.OnProcess = [&] { ++ticks; };
    PacerLoop loop;
    loop.DisplayHz = c.Hz;
    loop.Run(pacer, c.Passes, &clock);
    EXPECT_EQ(renders, c.Passes) << c.Hz << " Hz";
    EXPECT_NEAR(ticks, 600, 6) << c.Hz << " Hz";
  }
}
