/*
 * Drives a frame clock with made-up time readings and checks which frames and ticks each pass
 * runs, so no result depends on real time. A pass turns the distance between readings into a
 * whole-number rate, adds ticks per second divided by that rate to an accumulator, renders once,
 * then spends the whole ticks due. The fixture holds the current reading and an event string that
 * the callbacks append to, so order is checked as well as number. Later tests make callbacks throw
 * and catch the report through a replaced message box handler.
 */
#include "host/frame_clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/message_box.h"

namespace {

// Both constants are counts per second, the resolution handed to the clock, so 60 * Nanoseconds is
// a reading one minute on.
constexpr std::int64_t Nanoseconds = 1'000'000'000;
constexpr std::int64_t Milliseconds = 1000;

// Records what the clock calls: 'R' for a frame, 'T' for a tick.
struct ClockFixture : testing::Test {
  ClockFixture() { Attach(Clock); }

  // The callbacks capture this fixture and write to its one Events string, so an attached clock
  // must not run passes after the fixture is gone.
  void Attach(FrameClock& c) {
    c.MayRender = true;
    c.MayProcess = true;
    c.OnRender = [this] { Events += 'R'; };
    c.OnProcess = [this] { Events += 'T'; };
  }

  // Runs one pass `elapsed` counts after the previous one; returns the events of that pass.
  std::string PassAfter(FrameClock& c, std::int64_t elapsed) {
    // Now persists between calls, so successive passes measure successive intervals; a negative
    // elapsed moves the reading back.
    Now += elapsed;
    Events.clear();
    c.Pass(Now);
    return Events;
  }
  std::string PassAfter(std::int64_t elapsed) { return PassAfter(Clock, elapsed); }

  std::int64_t Now = 0;
  std::string Events;
  // The start reading of 0 matches Now, so the first pass measures exactly the elapsed counts it
  // is given.
  FrameClock Clock{Nanoseconds, 0};
};

// The frame comes before its ticks; Frame(2) is "RTT" and Frame(0) is just "R".
std::string Frame(int ticks) { return "R" + std::string(ticks, 'T'); }

struct SinglePassCase {
  const char* What;
  std::int64_t CountsPerSecond;
  std::int64_t Elapsed;
  std::int32_t Rate;
  int Ticks;
  // Ticks still owed after the pass, usually a fraction below one.
  double AccumulatorAfter;
};

TEST_F(ClockFixture, OnePassFromRest) {
  // At the default 60 ticks a second, 0.2 s gives rate 5 and 60 / 5 = 12 ticks; 8 run and the
  // other four are dropped, leaving 0. A 16 ms pass gives 62.5, which rounds to 62, and 60 / 62 is
  // below one, so no tick runs yet.
  const SinglePassCase cases[] = {
      {"one frame at 60 Hz", Nanoseconds, 16'666'667, 60, 1, 0.0},
      {"one frame at 30 Hz", Nanoseconds, 33'333'333, 30, 2, 0.0},
      {"one frame at 120 Hz", Nanoseconds, 8'333'333, 120, 0, 0.5},
      {"0.2 s: 12 due, capped at 8", Nanoseconds, 200'000'000, 5, 8, 0.0},
      {"1.9 s: R rounds to 1", Nanoseconds, 1'900'000'000, 1, 8, 0.0},
      {"exactly 2 s: R = round(0.5) = 0", Nanoseconds, 2'000'000'000, 0, 1, 0.0},
      {"a long stall", Nanoseconds, 60 * Nanoseconds, 0, 1, 0.0},
      {"no time at all", Nanoseconds, 0, std::numeric_limits<std::int32_t>::max(), 0,
       60.0 / 2147483647.0},
      {"tick count, 16 ms: 62.5 rounds to even", Milliseconds, 16, 62, 0, 60.0 / 62},
      {"tick count, 400 ms: 2.5 rounds to even", Milliseconds, 400, 2, 8, 0.0},
      {"tick count, 2000 ms", Milliseconds, 2000, 0, 1, 0.0},
      {"one count at 1 GHz", Nanoseconds, 1, 1'000'000'000, 0, 60.0 / 1e9},
  };
  for (const SinglePassCase& c : cases) {
    FrameClock fresh(c.CountsPerSecond, 0);
    Attach(fresh);
    // Each fresh clock starts at reading 0; without this reset it would also measure the time of
    // the earlier cases.
    Now = 0;
    EXPECT_EQ(PassAfter(fresh, c.Elapsed), Frame(c.Ticks)) << c.What;
    EXPECT_EQ(fresh.LastRate(), c.Rate) << c.What;
    EXPECT_DOUBLE_EQ(fresh.Accumulator(), c.AccumulatorAfter) << c.What;
  }
}

TEST_F(ClockFixture, SteadyRatesGiveSteadyTickPatterns) {
  // Rounding the rate keeps the pattern exact: 16'666'667 counts give just under 60, which becomes
  // 60, so each pass adds exactly 1.0. The runs share one clock, and each of the first two leaves
  // no fraction for the next.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(PassAfter(16'666'667), Frame(1)) << "60 Hz pass " << i;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(PassAfter(33'333'333), Frame(2)) << "30 Hz pass " << i;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(PassAfter(8'333'333), Frame(i % 2)) << "120 Hz pass " << i;
  }
}

TEST_F(ClockFixture, ReadingsGoingBackwardsCountTheirDistance) {
  // Only the distance counts: 33'333'333 backwards is still rate 30 and two ticks.
  EXPECT_EQ(PassAfter(-33'333'333), Frame(2));
  EXPECT_EQ(Clock.LastRate(), 30);
}

TEST_F(ClockFixture, FractionCarriesOverToLaterPasses) {
  // 40 passes a second: 1.5 ticks each, so the ticks alternate 1, 2, 1, 2.
  EXPECT_EQ(PassAfter(25'000'000), Frame(1));
  EXPECT_DOUBLE_EQ(Clock.Accumulator(), 0.5);
  EXPECT_EQ(PassAfter(25'000'000), Frame(2));
  EXPECT_EQ(PassAfter(25'000'000), Frame(1));
  EXPECT_EQ(PassAfter(25'000'000), Frame(2));
}

TEST_F(ClockFixture, SwitchedOffClockDoesNothingAndKeepsItsStartTime) {
  Clock.MayRender = false;
  Clock.MayProcess = false;
  // Passes with both switches off do not move the clock's last reading, so these five 20 ms steps
  // add up to 0.1 s for the first pass that does work.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PassAfter(20'000'000), "");
  EXPECT_EQ(Clock.Accumulator(), 0.0);

  // Switched on 0.1 s after creation: the first pass measures all of it, 6 ticks.
  Clock.MayProcess = true;
  Clock.MayRender = true;
  EXPECT_EQ(PassAfter(0), Frame(6));
  EXPECT_EQ(Clock.LastRate(), 10);
}

TEST_F(ClockFixture, RenderOnlyDropsWholeTicksButKeepsTheFraction) {
  Clock.MayProcess = false;
  EXPECT_EQ(PassAfter(25'000'000), "R");  // A = 1.5 -> 0.5
  EXPECT_DOUBLE_EQ(Clock.Accumulator(), 0.5);
  EXPECT_EQ(PassAfter(25'000'000), "R");  // A = 2.0 -> 0
  EXPECT_DOUBLE_EQ(Clock.Accumulator(), 0.0);

  Clock.MayProcess = true;
  // The fraction was used up above, so 1.5 gives one tick; had the whole ticks skipped while
  // processing was off been kept, more would run here.
  EXPECT_EQ(PassAfter(25'000'000), Frame(1));
  EXPECT_DOUBLE_EQ(Clock.Accumulator(), 0.5);
}

TEST_F(ClockFixture, ProcessOnlyTicksWithoutFrames) {
  Clock.MayRender = false;
  EXPECT_EQ(PassAfter(33'333'333), "TT");
}

TEST_F(ClockFixture, FpsOutsideOneTo240IsIgnored) {
  // The rate set here is ticks per second, not frames: 30 over a measured rate of 30 is one tick,
  // and 240 over 60 is four.
  Clock.SetFPS(30);
  EXPECT_EQ(PassAfter(33'333'333), Frame(1));
  Clock.SetFPS(0);
  Clock.SetFPS(241);
  // Both ends just outside the range leave the earlier 30 in force rather than being clamped to 1
  // or 240.
  EXPECT_EQ(Clock.FPS(), 30);
  Clock.SetFPS(240);
  EXPECT_EQ(PassAfter(16'666'667), Frame(4));
}

TEST_F(ClockFixture, DeactivationStopsRenderingAndTellsTheOwner) {
  bool told = false;
  Clock.OnAppDeactivate = [&] {
    // Rendering must already be off when the owner is told; processing stays on, so the later pass
    // still ticks.
    EXPECT_FALSE(Clock.MayRender);
    told = true;
  };
  Clock.AppDeactivated();
  EXPECT_TRUE(told);
  EXPECT_EQ(PassAfter(16'666'667), "T");
}

// RecordBox is a plain function with no fixture to write to, so its record lives at namespace
// scope and outlasts each test.
std::vector<std::pair<std::string, std::string>> Shown;
void RecordBox(const std::string& text, const std::string& caption) {
  Shown.emplace_back(text, caption);
}

struct ClockErrors : ClockFixture {
  // Clearing Shown lets each test count from zero, and the destructor puts the earlier handler
  // back so that other tests do not report here.
  ClockErrors() { Previous = SetMessageBoxHandler(RecordBox); Shown.clear(); }
  ~ClockErrors() override { SetMessageBoxHandler(Previous); }
  MessageBoxHandler Previous = nullptr;
};

TEST_F(ClockErrors, FailingFrameIsReportedAndItsTicksWaitForTheNextPass) {
  bool fail = true;
  Clock.OnRender = [&] {
    Events += 'R';
    if (fail) throw std::runtime_error("frame broke");
  };
  // The exception does not leave Pass: it goes to the message box handler, and the two ticks due
  // are not run.
  EXPECT_EQ(PassAfter(33'333'333), "R");
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].first, "frame broke");
  EXPECT_EQ(Shown[0].second, "Error");

  fail = false;
  // Two ticks held back plus one for this pass.
  EXPECT_EQ(PassAfter(16'666'667), Frame(3));
}

TEST_F(ClockErrors, FailingTickEndsThePassAndLaterTicksStayDue) {
  int ticks = 0;
  Clock.OnProcess = [&] {
    Events += 'T';
    if (++ticks == 2) throw std::runtime_error("tick broke");
  };
  EXPECT_EQ(PassAfter(200'000'000), Frame(2));  // 8 due, the second throws
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].first, "tick broke");
  // The throwing tick counts as spent: 8 - 2 = 6, so it is not run again.
  EXPECT_DOUBLE_EQ(Clock.Accumulator(), 6.0);

  EXPECT_EQ(PassAfter(16'666'667), Frame(7));
}

// Traces through the rare paths: a stall of two seconds or more always runs exactly one tick,
// whatever the previous passes left due (a fraction, or whole ticks held back by a failure).
TEST_F(ClockErrors, AStallRunsOneTickWhateverWasLeftDue) {
  struct Step {
    std::int64_t Elapsed;
    int FailingTick;    // counted from the first tick of the pass; 0: none fails
    bool FrameFails;
    std::string Events;
    double AccumulatorAfter;
  };
  struct Trace {
    const char* What;
    std::vector<Step> Steps;
  };
  // In the last trace, 62.5 ms is rate 16 and adds 3.75 to the 0.5 left over; two of the 4.25 are
  // spent, the second by failing, which leaves 2.25. The stall then discards that and runs its
  // single tick.
  const Trace traces[] = {
      {"after a fraction",
       {{25'000'000, 0, false, Frame(1), 0.5},
        {2'000'000'000, 0, false, Frame(1), 0.0},
        {25'000'000, 0, false, Frame(1), 0.5}}},
      {"after a failed tick",
       {{200'000'000, 3, false, Frame(3), 5.0},
        {3'000'000'000, 0, false, Frame(1), 0.0},
        {33'333'333, 0, false, Frame(2), 0.0}}},
      {"after a failed frame",
       {{100'000'000, 0, true, "R", 6.0},
        {2'500'000'000, 0, false, Frame(1), 0.0}}},
      {"after a fraction and a failed tick",
       {{25'000'000, 0, false, Frame(1), 0.5},
        {62'500'000, 2, false, Frame(2), 2.25},
        {60 * Nanoseconds, 0, false, Frame(1), 0.0},
        {8'333'333, 0, false, "R", 0.5}}},
  };
  for (const Trace& trace : traces) {
    FrameClock c(Nanoseconds, 0);
    Now = 0;
    int failingTick = 0, ticks = 0;
    bool frameFails = false;
    // Attach is not used here because these callbacks must be able to throw; they read the locals
    // by reference, so each step can change what fails.
    c.MayRender = c.MayProcess = true;
    c.OnRender = [&] {
      Events += 'R';
      if (frameFails) throw std::runtime_error("frame broke");
    };
    c.OnProcess = [&] {
      Events += 'T';
      if (++ticks == failingTick) throw std::runtime_error("tick broke");
    };
    for (std::size_t i = 0; i < trace.Steps.size(); ++i) {
      const Step& step = trace.Steps[i];
      // The tick count restarts with each pass, and since it is raised before the comparison, a
      // FailingTick of 0 never matches.
      failingTick = step.FailingTick, ticks = 0, frameFails = step.FrameFails;
      EXPECT_EQ(PassAfter(c, step.Elapsed), step.Events) << trace.What << ", pass " << i;
      EXPECT_DOUBLE_EQ(c.Accumulator(), step.AccumulatorAfter) << trace.What << ", pass " << i;
    }
  }
}

}  // namespace
