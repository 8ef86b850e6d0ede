#pragma once
// The frame clock: paces the world at a fixed number of ticks per second of wall-clock time
// and renders as often as it is driven. The platform calls Pass() from its idle processing
// with a reading of a monotonic clock; the class holds no clock of its own, so tests can feed
// it any sequence of readings.
//
// Each pass: turn the time since the previous pass into a whole rate (passes per second,
// rounded half to even), grow the ticks due by FPS / rate (or reset them to one tick after a
// stall so long that the rate rounds to 0), cap them at 8 ticks, render once, run the whole
// ticks, and keep the fraction for the next pass.
//
// An exception escaping OnRender or OnProcess ends that pass at once, like an error escaping an
// idle handler: its text is shown with ShowMessageBox(text, "Error") and the next pass runs as
// usual. Ticks that had not run yet stay in the accumulator (still capped at 8) for the next
// pass: all of them when the frame threw, those after the failing one when a tick threw.

#include <cstdint>
#include <functional>

class FrameClock {
 public:
  // countsPerSecond: the frequency of the readings given to the constructor and to Pass()
  // (1000000000 for nanoseconds, the performance-counter frequency on Windows, 1000 for a
  // millisecond tick count). firstReading: the time the clock is created; the first pass
  // measures from here, so it sees the whole start-up.
  FrameClock(std::int64_t countsPerSecond, std::int64_t firstReading);

  // Ticks per second of wall-clock time. Values outside 1..240 are ignored.
  void SetFPS(std::int32_t fps);
  std::int32_t FPS() const { return Fps; }

  // One idle pass at the given reading.
  void Pass(std::int64_t now);

  // The application lost activation: stop rendering and tell the owner.
  void AppDeactivated();

  bool MayRender = false;
  bool MayProcess = false;
  std::function<void()> OnRender;         // draws one frame
  std::function<void()> OnProcess;        // runs one tick
  std::function<void()> OnAppDeactivate;  // after MayRender was switched off

  double Accumulator() const { return TicksDue; }     // ticks due; below 1 after a completed pass
  std::int32_t LastRate() const { return PassRate; }  // of the latest pass, passes per second

 private:
  void RenderAndTick();

  std::int64_t CountsPerSecond;
  std::int64_t Previous;
  std::int32_t Fps = 60;
  double TicksDue = 0.0;  // the tick accumulator
  std::int32_t PassRate = 0;
};
