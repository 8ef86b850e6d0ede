#include "host/frame_pacer.h"

#include <cmath>

namespace {

std::int64_t PeriodOf(std::int64_t countsPerSecond, double hz) {
  const double period = std::nearbyint(static_cast<double>(countsPerSecond) / hz);
  return period < 1 ? 1 : static_cast<std::int64_t>(period);
}

}  // namespace

FramePacer::FramePacer(std::int64_t countsPerSecond)
    : CountsPerSecond(countsPerSecond > 0 ? countsPerSecond : 1),
      RefreshPeriod(PeriodOf(CountsPerSecond, UnknownRefreshHz)) {}

void FramePacer::SetRefreshRate(double hz) {
  const bool known = std::isfinite(hz) && hz >= LowestRefreshHz && hz <= HighestRefreshHz;
  RefreshPeriod = PeriodOf(CountsPerSecond, known ? hz : UnknownRefreshHz);
}

void FramePacer::SetSwapIntervalHonoured(bool honoured) {
  SwapWaits = honoured;
  FastSwaps = 0;
}

void FramePacer::SetRefreshesPerFrame(int refreshes) {
  RefreshesPerFrame = refreshes > 1 ? refreshes : 1;
}

void FramePacer::SetPauseAfterFrame(std::int64_t counts) {
  PauseAfterFrame = counts > 0 ? counts : 0;
}

void FramePacer::SetUnpaced(bool unpaced) { Unpaced = unpaced; }

void FramePacer::FramePresented(std::int64_t now) {
  if (HavePresented && SwapWaits) {
    // A swap that waits for the display never returns within three quarters of a period of the
    // one before, once the loop runs steadily; a run of such returns means it does not wait.
    const std::int64_t interval = now - LastPresent;
    FastSwaps = 4 * interval < 3 * RefreshPeriod ? FastSwaps + 1 : 0;
    if (FastSwaps >= FastSwapsToNotice) SwapWaits = false;
  }
  // Passes are due one frame period apart, counted from the previous due time so that a wait
  // that ends a little late does not push every later frame back. A frame that took longer than
  // a frame period is followed at once (the display cannot be outrun then), and a pass that ran
  // early never earns the next one more than a frame period of waiting. The first frame has no
  // schedule to keep: how long it took is unknown, so the second may follow it at once.
  const std::int64_t step = FramePeriod();
  std::int64_t next = HavePresented ? NextDue + step : now;
  if (next < now) next = now;
  if (next > now + step) next = now + step;
  if (next < now + PauseAfterFrame) next = now + PauseAfterFrame;
  NextDue = next;
  LastPresent = now;
  HavePresented = true;
}

std::int64_t FramePacer::WaitBefore(std::int64_t now) const {
  if (!Pacing() || !HavePresented) return 0;
  return NextDue > now ? NextDue - now : 0;
}
