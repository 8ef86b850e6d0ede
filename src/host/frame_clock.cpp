#include "host/frame_clock.h"

#include <cmath>
#include <exception>
#include <limits>

#include "host/message_box.h"

namespace {

constexpr double MaxTicksPerPass = 8.0;
constexpr std::int32_t RateForNoElapsedTime = std::numeric_limits<std::int32_t>::max();

// Passes per second for the time between two readings, to the nearest whole number with
// halves to even; a zero interval counts as the largest rate there is.
std::int32_t RateOf(std::int64_t elapsed, std::int64_t countsPerSecond) {
  if (elapsed == 0) return RateForNoElapsedTime;
  const double rate =
      std::nearbyint(static_cast<double>(countsPerSecond) / static_cast<double>(elapsed));
  if (rate >= RateForNoElapsedTime) return RateForNoElapsedTime;
  return static_cast<std::int32_t>(rate);
}

}  // namespace

FrameClock::FrameClock(std::int64_t countsPerSecond, std::int64_t firstReading)
    : CountsPerSecond(countsPerSecond), Previous(firstReading) {}

void FrameClock::SetFPS(std::int32_t fps) {
  if (fps >= 1 && fps <= 240) Fps = fps;
}

void FrameClock::Pass(std::int64_t now) {
  // A switched-off clock does not even read the time, so the first pass after switching on
  // measures from the last pass that ran (or from creation).
  if (!MayRender && !MayProcess) return;

  const std::int64_t elapsed = now >= Previous ? now - Previous : Previous - now;
  Previous = now;
  PassRate = RateOf(elapsed, CountsPerSecond);

  // After a stall of about two seconds or more, run one tick rather than a burst.
  if (PassRate != 0) {
    TicksDue += static_cast<double>(Fps) / PassRate;
  } else {
    TicksDue = 1.0;
  }
  if (TicksDue > MaxTicksPerPass) TicksDue = MaxTicksPerPass;

  try {
    RenderAndTick();
  } catch (const std::exception& e) {
    ShowMessageBox(e.what(), "Error");
  }
}

void FrameClock::RenderAndTick() {
  // The frame shows the world as the previous pass left it; then the ticks that came due run.
  if (MayRender && OnRender) OnRender();
  if (MayProcess && OnProcess) {
    // Counting each tick off before it runs leaves exactly the ticks still due in TicksDue if
    // one of them throws; otherwise this is floor(TicksDue) ticks.
    while (TicksDue >= 1.0) {
      TicksDue -= 1.0;
      OnProcess();
    }
  }
  TicksDue -= std::floor(TicksDue);
}

void FrameClock::AppDeactivated() {
  MayRender = false;
  if (OnAppDeactivate) OnAppDeactivate();
}
