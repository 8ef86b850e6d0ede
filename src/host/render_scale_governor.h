#pragma once
// The render-scale governor: where GL draws on the processor, chooses the scale the scene is
// drawn at (renderer.h's SetRenderScale) so that a frame's drawing keeps within a budget of
// time. A frame's cost there lies mostly in its pixels, which the scale reduces by its square.
//
// The scale moves in eighths, from one half to one. It is looked at once a second, never more
// often, from the median cost of that second's frames (so that a frame held up by another
// program on the machine counts for little):
//   over the budget     down, at once to the largest step that the second's cost says fits;
//   well under it       up to the largest step the cost says fits with a margin to spare (the
//                       hysteresis that keeps a scale from being left and taken again);
//   in between          it stays.
// A step that proved too costly is not taken again for a while, and a step down that did not
// make frames cheaper (drawing small and stretching has a cost of its own, which a cheap scene
// does not earn back) is undone and not tried again for a while either: a cost the estimate
// gets wrong cannot make the scale swing to and fro. After each change the next second's frames are
// measured afresh at the new scale.
//
// Holds no clock and calls no GL: the session gives it readings in the clock's counts.

#include <cstdint>
#include <vector>

class RenderScaleGovernor {
 public:
  static constexpr int StepsPerUnit = 8;
  static constexpr int SmallestStep = 4;  // one half
  static constexpr int LargestStep = 8;   // one: the frame as drawn without a scale
  // Going up, the estimated cost must stay below this share of the budget.
  static constexpr double RiseMargin = 0.8;
  // The share of a frame's cost at scale 1 that the scale does not reduce (geometry, the set-up
  // of each pass): the estimate of how cost follows the scale.
  static constexpr double FixedShare = 0.25;
  // What stretching a frame drawn small over the window costs, as a share of the frame at
  // scale 1. On software GL a full-window textured quad costs about as much as a third of a
  // frame, so a step just below 1 saves nothing and the first step worth taking is far down;
  // read back and stretched on the processor, it costs a twentieth.
  static constexpr double GlStretchShare = 0.3;
  static constexpr double ProcessorStretchShare = 0.05;
  // How long a step that proved over the budget stays barred, in seconds.
  static constexpr std::int64_t BarredSeconds = 30;

  // countsPerSecond: the frequency of every reading; budget: the most a frame's drawing should
  // take, in counts. The scale starts at `startStep` (brought into SmallestStep..LargestStep):
  // by default at one half, where a frame costs least on a screen-sized window, and the first
  // second's cost says how far up to go. (Started at 1, the first seconds of a sea that is still
  // filling made a step down look as if it did not pay, and undoing it kept scale 1 for the
  // time a step stays barred.)
  // stretchShare: GlStretchShare or ProcessorStretchShare, as the frame is presented.
  RenderScaleGovernor(std::int64_t countsPerSecond, std::int64_t budget,
                      int startStep = SmallestStep, double stretchShare = GlStretchShare);

  // A frame drawn at the current scale finished at reading `end`, having cost `cost` counts.
  void FrameDrawn(std::int64_t end, std::int64_t cost);

  // The scale to draw the next frame at, and the same in eighths.
  double Scale() const { return double(Step) / StepsPerUnit; }
  int CurrentStep() const { return Step; }

  // The estimated cost of a frame at `step`, from `cost` measured at `measuredStep`.
  static double EstimatedCost(double cost, int measuredStep, int step,
                              double stretchShare = GlStretchShare);

 private:
  void Decide(std::int64_t now);

  std::int64_t CountsPerSecond;
  std::int64_t Budget;
  double StretchShare;
  int Step;
  bool WindowOpen = false;
  std::int64_t WindowStart = 0;
  std::vector<std::int64_t> Costs;  // of this second's frames
  int BarredFrom = LargestStep + 1;  // this step and above are barred until BarredUntil
  std::int64_t BarredUntil = 0;
  int LowestAllowed = SmallestStep;  // steps below it are barred until LowestAllowedUntil
  std::int64_t LowestAllowedUntil = 0;
  // After a step down: the step it came from and the median cost there, to see that it paid.
  int CameFrom = 0;
  double CostBefore = 0;
};
