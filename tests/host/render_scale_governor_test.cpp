#include "host/render_scale_governor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

constexpr std::int64_t Second = 1'000'000;  // readings in microseconds
constexpr std::int64_t Ms = 1'000;
constexpr std::int64_t Budget = 8 * Ms;
constexpr std::int64_t FramePeriod = 33 * Ms;

struct TChange {
  std::int64_t At;
  int Step;
};

// Frames every FramePeriod for `seconds` from reading `from`, each costing what `cost` says for its frame number and
// the step it is drawn at; the changes of step, with the reading at which each was made.
std::vector<TChange> RunFrames(RenderScaleGovernor& governor, double seconds,
                         const std::function<std::int64_t(int frame, int step)>& cost,
                         std::int64_t from = 0) {
  std::vector<TChange> changes;
  std::int64_t now = from;
  for (int frame = 0; now < from + std::int64_t(seconds * Second); ++frame, now += FramePeriod) {
    const int step = governor.CurrentStep();
    const std::int64_t spent = cost(frame, step);
    governor.FrameDrawn(now + spent, spent);
    if (governor.CurrentStep() != step) changes.push_back({now + spent, governor.CurrentStep()});
  }
  return changes;
}

// A frame whose cost follows the scale as the governor estimates it, `atFull` at scale 1.
std::function<std::int64_t(int, int)> CostingAtFull(
    double atFull, double stretchShare = RenderScaleGovernor::GlStretchShare) {
  return [atFull, stretchShare](int, int step) {
    return std::int64_t(RenderScaleGovernor::EstimatedCost(
        atFull, RenderScaleGovernor::LargestStep, step, stretchShare));
  };
}

TEST(RenderScaleGovernor, GoesStraightToTheScaleTheSecondsCostCallsForAndStaysThere) {
  struct Case {
    const char* Name;
    double CostAtFull;  // per frame, microseconds
    int Start;
    int Settled;
    double StretchShare = RenderScaleGovernor::GlStretchShare;
  };
  constexpr double OnTheProcessor = RenderScaleGovernor::ProcessorStretchShare;
  const Case cases[] = {
      {"cheap: up from one half to 1 at once", 2 * Ms, 4, 8},
      {"costly: down from 1 at once, to where the stretch pays", 10 * Ms, 8, 4},
      {"a little over at 1: past the steps the stretch does not pay for", 8.5 * Ms, 8, 5},
      {"far over the budget: never below one half", 100 * Ms, 8, 4},
      {"just under the budget at 1: stays at 1", 7.9 * Ms, 8, 8},
      {"stretched on the processor, a little over: one step down", 8.5 * Ms, 8, 7,
       OnTheProcessor},
      {"stretched on the processor, costly: not as far down as GL's stretch", 10 * Ms, 8, 6,
       OnTheProcessor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RenderScaleGovernor governor(Second, Budget, c.Start, c.StretchShare);
    const std::vector<TChange> changes =
        RunFrames(governor, 60, CostingAtFull(c.CostAtFull, c.StretchShare));
    EXPECT_EQ(governor.CurrentStep(), c.Settled);
    EXPECT_LE(changes.size(), 1u);  // one change, straight to where it settles
    for (const TChange& change : changes) EXPECT_GE(change.At, Second);
  }
}

TEST(RenderScaleGovernor, ChangesAtMostOnceASecond) {
  // The cost swings between far over and far under the budget every half second.
  RenderScaleGovernor governor(Second, Budget, 8);
  const std::vector<TChange> changes = RunFrames(governor, 20, [](int frame, int) {
    return (frame / 15) % 2 ? 30 * Ms : 1 * Ms;
  });
  for (std::size_t i = 1; i < changes.size(); ++i) {
    EXPECT_GE(changes[i].At - changes[i - 1].At, Second);
  }
}

TEST(RenderScaleGovernor, HysteresisKeepsAScaleWhoseNextStepWouldBeTight) {
  // At step 6 the cost is 6.5 ms: under the budget, but step 7 would come to about 7.6 ms, above
  // the margin for rising. It stays at 6, without a single change, for a minute.
  const double atFull = 6.5 * Ms / RenderScaleGovernor::EstimatedCost(1.0, 8, 6);
  RenderScaleGovernor governor(Second, Budget, 6);
  EXPECT_TRUE(RunFrames(governor, 60, CostingAtFull(atFull)).empty());
  EXPECT_EQ(governor.CurrentStep(), 6);
}

TEST(RenderScaleGovernor, AStepThatProvedTooCostlyIsNotRetakenForAWhile) {
  // The estimate says scale 1 fits well, but drawing at 1 costs twice the budget: the governor
  // goes up once, comes down (as far as that second's cost says), climbs back below 1, and does
  // not take 1 again while it is barred; afterwards it may try once more.
  const auto cost = [](int, int step) {
    return step == 8 ? 2 * Budget : std::int64_t(RenderScaleGovernor::EstimatedCost(3 * Ms, 8, step));
  };
  RenderScaleGovernor governor(Second, Budget, 7);
  const std::vector<TChange> changes =
      RunFrames(governor, RenderScaleGovernor::BarredSeconds - 2, cost);
  ASSERT_GE(changes.size(), 2u);
  EXPECT_EQ(changes[0].Step, 8);
  EXPECT_LT(changes[1].Step, 8);
  for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_LT(changes[i].Step, 8);
  EXPECT_EQ(governor.CurrentStep(), 7);
  EXPECT_FALSE(RunFrames(governor, 10, cost, (RenderScaleGovernor::BarredSeconds - 2) * Second).empty());
}

TEST(RenderScaleGovernor, AStepDownThatDoesNotPayIsUndoneAndNotRetakenForAWhile) {
  // Over the budget at 1, but drawing small costs a stretch of 13 ms on top of the smaller
  // scene: the governor tries one step down, finds it dearer, comes back to 1 and stays there.
  const auto cost = [](int, int step) {
    const double scale = step / 8.0;
    return std::int64_t(step == 8 ? 12 * Ms : 13 * Ms + 12 * Ms * scale * scale);
  };
  RenderScaleGovernor governor(Second, Budget, 8);
  const std::vector<TChange> changes =
      RunFrames(governor, RenderScaleGovernor::BarredSeconds - 2, cost);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_LT(changes[0].Step, 8);
  EXPECT_EQ(changes[1].Step, 8);
  EXPECT_EQ(governor.CurrentStep(), 8);
}

TEST(RenderScaleGovernor, AFewSlowFramesInASecondDoNotMoveIt) {
  // Another program holds up every fifth frame: the median is what counts.
  RenderScaleGovernor governor(Second, Budget, 8);
  EXPECT_TRUE(RunFrames(governor, 30, [](int frame, int) {
                return frame % 5 == 0 ? 40 * Ms : 5 * Ms;
              }).empty());
}

}  // namespace
