/*
 * Chooses a render scale step from measured frame costs, aiming to keep the median frame within a
 * budget. Costs gather over at least one second; the frame that completes the window triggers a
 * decision, which empties it so that costs from before and after a step change do not mix. The
 * next window then checks whether a drop really made frames cheaper.
 */
#include "host/render_scale_governor.h"

#include <algorithm>

namespace {

// A frame's cost at `step` relative to its cost at scale 1.
double RelativeCost(int step, double stretchShare) {
  using G = RenderScaleGovernor;
  const double scale = double(step) / G::StepsPerUnit;
  const double stretch = step < G::LargestStep ? stretchShare : 0.0;
  return G::FixedShare + (1 - G::FixedShare) * scale * scale + stretch;
}

}  // namespace

RenderScaleGovernor::RenderScaleGovernor(std::int64_t countsPerSecond, std::int64_t budget,
                                         int startStep, double stretchShare)
    : CountsPerSecond(countsPerSecond),
      Budget(budget),
      StretchShare(stretchShare),
      Step(std::clamp(startStep, SmallestStep, LargestStep)) {}

double RenderScaleGovernor::EstimatedCost(double cost, int measuredStep, int step,
                                          double stretchShare) {
  return cost * RelativeCost(step, stretchShare) / RelativeCost(measuredStep, stretchShare);
}

void RenderScaleGovernor::FrameDrawn(std::int64_t end, std::int64_t cost) {
  if (!WindowOpen) {
    // The window opens with the first frame drawn at this scale: its cost counts, its start
    // is the frame's own.
    WindowOpen = true;
    WindowStart = end - cost;
  }
  Costs.push_back(cost);
  if (end - WindowStart >= CountsPerSecond) Decide(end);
}

void RenderScaleGovernor::Decide(std::int64_t now) {
  std::vector<std::int64_t>& costs = Costs;
  const auto middle = costs.begin() + static_cast<std::ptrdiff_t>(costs.size() / 2);
  // The upper median for an even count: of 4 costs, the third smallest. The list is never empty
  // here, since FrameDrawn adds a cost first.
  std::nth_element(costs.begin(), middle, costs.end());
  const double median = double(*middle);
  costs.clear();
  WindowOpen = false;

  if (CameFrom != 0) {
    const int from = CameFrom;
    CameFrom = 0;
    // The drop gained nothing, so it is undone and lower steps stay barred for BarredSeconds.
    if (median >= CostBefore) {
      Step = from;
      LowestAllowed = from;
      LowestAllowedUntil = now + BarredSeconds * CountsPerSecond;
      return;
    }
  }
  const bool barred = now < BarredUntil;
  const int lowest = now < LowestAllowedUntil ? LowestAllowed : SmallestStep;
  const auto fits = [&](int step, double share) {
    return EstimatedCost(median, Step, step, StretchShare) <= share * double(Budget);
  };
  if (median > double(Budget)) {
    int step = Step - 1;
    while (step > lowest && !fits(step, 1.0)) --step;
    // False when Step is already at the lowest allowed; the step then stays, although over budget.
    if (step >= lowest) {
      BarredFrom = Step;
      BarredUntil = now + BarredSeconds * CountsPerSecond;
      CameFrom = Step;
      CostBefore = median;
      Step = step;
    }
    return;
  }
  // After a drop from step 8 to 6, say, it may climb back only to 7 until the bar ends, which
  // prevents swinging between the two.
  const int ceiling = barred ? BarredFrom - 1 : LargestStep;
  int step = Step;
  while (step < ceiling && fits(step + 1, RiseMargin)) ++step;
  Step = step;
}
