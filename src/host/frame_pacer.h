#pragma once
// The frame pacer: keeps frames from being drawn faster than the display shows them.
//
// Where the swap interval is honoured, the buffer swap itself waits for the display and the pacer
// never asks for a wait. Where it is not (a virtual X server, some drivers, Wine), every frame
// drawn beyond the display's refresh rate is work nobody sees; the pacer then asks the platform
// to wait until the next refresh is due before it runs the next pass of the frame clock.
//
// The pacer holds no clock and calls no system: the platform feeds it readings of a monotonic
// clock in its own units (as for FrameClock) and does the waiting itself. It only decides when a
// pass may run; the frame clock still turns elapsed time into ticks and renders once a pass.
//
// A platform loop:
//   const std::int64_t wait = pacer.WaitBefore(now);
//   if (wait > 0) { sleep or wait for events for `wait` counts; continue; }
//   clock.Pass(now);                       // renders, swaps, ticks
//   pacer.FramePresented(reading right after the swap returned);

#include <cstdint>

class FramePacer {
 public:
  // Rates outside this range are taken as not known.
  static constexpr double LowestRefreshHz = 20.0;
  static constexpr double HighestRefreshHz = 500.0;
  static constexpr double UnknownRefreshHz = 60.0;
  // Swaps that come back this many times in a row within 3/4 of a refresh period show that
  // the swap interval is not being honoured, whatever the platform was told.
  static constexpr int FastSwapsToNotice = 8;

  // countsPerSecond: the frequency of every reading given to the pacer.
  explicit FramePacer(std::int64_t countsPerSecond);

  // The display's refresh rate in Hz; 0, a rate that is not a number or one outside
  // LowestRefreshHz..HighestRefreshHz means not known, and 60 Hz is used.
  void SetRefreshRate(double hz);

  // Whether the platform set a swap interval of 1 and believes the swap waits for the display.
  // If the swaps show otherwise (FastSwapsToNotice in a row), the pacer paces anyway.
  void SetSwapIntervalHonoured(bool honoured);

  // Draw at most one frame every `refreshes` refreshes of the display (1, the default, or more;
  // less than 1 counts as 1): 2 gives 30 frames a second at 60 Hz. Above 1 the pacer waits even
  // where the swap waits for the display, since the swap alone would allow every refresh.
  void SetRefreshesPerFrame(int refreshes);

  // A pause after every frame, in counts, as XScreenSaver's hacks sleep for their --delay after
  // each frame they draw: the next pass waits at least this long after the swap returned, on
  // top of whatever pacing applies. 0 (the default) or less: none.
  void SetPauseAfterFrame(std::int64_t counts);

  // Never ask for a wait: frames as fast as they come, for benchmarks.
  void SetUnpaced(bool unpaced);

  // A frame was just presented (the swap returned) at reading `now`.
  void FramePresented(std::int64_t now);

  // Counts to wait from reading `now` before the next pass may run; 0 to run it at once.
  std::int64_t WaitBefore(std::int64_t now) const;

  // The refresh period in counts, as used.
  std::int64_t Period() const { return RefreshPeriod; }
  // The shortest time between frames in counts: the period times the refreshes per frame.
  std::int64_t FramePeriod() const { return RefreshPeriod * RefreshesPerFrame; }
  // The pause after every frame in counts, as set.
  std::int64_t Pause() const { return PauseAfterFrame; }
  // True while the pacer spaces frames itself.
  bool Pacing() const {
    return !Unpaced && (!SwapWaits || RefreshesPerFrame > 1 || PauseAfterFrame > 0);
  }

 private:
  std::int64_t CountsPerSecond;
  std::int64_t RefreshPeriod;
  int RefreshesPerFrame = 1;
  std::int64_t PauseAfterFrame = 0;
  bool SwapWaits = false;
  bool Unpaced = false;
  bool HavePresented = false;
  std::int64_t LastPresent = 0;
  std::int64_t NextDue = 0;  // reading at which the next pass may run, while pacing
  int FastSwaps = 0;
};
