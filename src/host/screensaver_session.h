#pragma once
// One run of the screensaver, full screen or preview, the same on every platform: the frame
// clock at 60 ticks per second, the start-up of the renderer and the world once the platform's
// GL context is current, resizes, the preview's watch on its host window, the exit status, and
// the tear-down. The platform drives it from its own event loop and gives it only what differs:
// its window and GL context, its events, and through host/platform.h its clock and buffer swap.
//
// A run, as the platform drives it:
//   construct       with the window: the clock's first reading, so the first pass sees start-up
//   Start           once the GL context is current (or failed): the renderer and the world
//   Pass            from the idle loop, again and again: one frame (drawn, then swapped) and
//                   the ticks that came due, or, while the display is not ready for another
//                   frame, a call of IdleFor so that the loop sleeps
//   Resized, CheckPreviewParent, AppDeactivated, End   as the platform's events say
//   Stop            before the platform releases its context

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/frame_clock.h"
#include "host/frame_pacer.h"
#include "host/frame_rate_meter.h"
#include "host/render_scale_governor.h"
#include "host/platform.h"
#include "render/screen_rect.h"

// The text the user is shown for each GL set-up failure, two lines: the classic words, then
// plain ones; empty for ContextCurrent.
const char* GlSetupFailureText(GlSetupResult result);

// What a preview must do about the host window it lives in.
enum class PreviewParentChange {
  Unchanged,
  Resized,  // the platform gives its window the parent's size (which then reaches Resized)
  Gone,     // the session has ended with status 0
};

// The host window as the platform last saw it: Windows looks at every pass, X11 at each of the
// window's structure events (and counts the preview's own window destroyed with it as gone).
struct PreviewParentState {
  bool Exists = true;
  std::int32_t Width = 0;   // client area, pixels
  std::int32_t Height = 0;
};

class ScreenSaverSession {
 public:
  static constexpr std::int32_t TicksPerSecond = 60;
  // Set to 1, frames are drawn as fast as they come, whatever the display can show: for
  // measuring the frame rate beside programs that are told not to wait either.
  static constexpr const char* UnpacedVariable = "BENTHORIX_UNPACED";
  // Set to a whole number, that number seeds the world in place of the clock, so that every run
  // shows the same world: for benchmarks that compare runs.
  static constexpr const char* SeedVariable = "BENTHORIX_SEED";

  // Made with the window: the frame clock takes its first reading here.
  explicit ScreenSaverSession(RunMode mode);
  ScreenSaverSession(const ScreenSaverSession&) = delete;
  ScreenSaverSession& operator=(const ScreenSaverSession&) = delete;

  // Shows the frame rate and drawing load in the lower-left corner of every frame (XScreenSaver's
  // -fps). Off by default, and then frames are exactly what the renderer draws. Set it before
  // Start.
  void ShowFrameRate(bool show) { FrameRateShown = show; }

  // The world runs PopulatedSeaTicks before the first frame, so that the first frame shows a
  // sea the creatures have already swum into rather than the world's own empty start. Off by
  // default (/S and /P keep the world's start). Set it before Start.
  static constexpr std::int32_t PopulatedSeaTicks = 30 * TicksPerSecond;
  void StartPopulated(bool populated) { PopulatedStart = populated; }

  // How often frames come: as often as the display refreshes, but where the GL renderer draws on
  // the processor (llvmpipe, GDI Generic) and `fewerInSoftware` holds, every second refresh; the
  // world still ticks 60 times a second. A delay replaces that with a rest of so many
  // microseconds after every frame, as XScreenSaver's hacks take -delay (frames still never
  // outrun the display). Full screen draws fewer frames in software by default, a preview does
  // not; XScreenSaver's modes say. BENTHORIX_UNPACED lifts all of it. Set it before Start.
  void SetFramePace(bool fewerInSoftware, std::optional<std::int32_t> delayMicroseconds);
  // Where GL draws on the processor, the scene is drawn at a scale (one half to one in each
  // direction) that a governor chooses to keep each frame's drawing and presenting within
  // FrameBudgetMicroseconds, and stretched over the window; with a graphics card, and under the
  // FullResolution setting, it is always drawn at full size. Start reads the setting.
  static constexpr std::int64_t FrameBudgetMicroseconds = 8000;
  // The governor as Start set it up: none with a graphics card or at full resolution.
  const std::optional<RenderScaleGovernor>& ScaleGovernor() const { return Governor; }

  // While it draws, the session hands the heap's free memory back to the system this often:
  // often enough that the process's size follows what its frames use now, seldom enough that
  // touching the pages again costs nothing measurable (a few thousand page faults).
  static constexpr std::int64_t HeapReturnSeconds = 5;

  // The pacer as Start set it up, for tests.
  const FramePacer& Pacer() const { return PacerOfRun; }

  // After the platform has tried to make its GL context current on the window, whose drawing
  // area is width x height. With the context current: asks for swaps synchronised with the
  // display (and notes whether the driver took that), starts the renderer and the world with a
  // seed from the system clock (or SeedVariable), and switches the frame clock on. Returns false
  // after a failure, which ReportFailure() then shows; the clock stays off.
  bool Start(GlSetupResult glSetup, std::int32_t width, std::int32_t height);

  // Shows the start-up failure in a box captioned "Error" and ends the session with status 1.
  // The platform chooses the moment: before or after it has taken its window down.
  void ReportFailure();

  // The window's drawing area has a new size.
  void Resized(std::int32_t width, std::int32_t height);

  // Full screen over the monitors: the window's rectangle and each monitor's, in screen pixels.
  // Each monitor gets its own view, or its section of one spanning view, as the stored
  // Monitors setting says. A preview never calls it: it stays one view.
  void SetMonitors(const TScreenRect& window, const std::vector<TScreenRect>& monitors);

  // One idle pass of the frame clock at ClockReading(), unless the display cannot show another
  // frame yet: where the swap does not wait for the display itself, passes come at most once a
  // refresh period, and until the next is due the pass only asks the platform to idle
  // (IdleFor). The platform skips it while it must not draw (a message box is open over the
  // window, say).
  void Pass();

  // The program lost activation: the clock stops rendering and OnAppDeactivate runs.
  void AppDeactivated();
  // Runs when the program loses activation after a successful start (on Windows it closes the
  // window, which ends the program).
  std::function<void()> OnAppDeactivate;

  // A preview ends when its host window is gone and follows its size; the size is compared
  // with the drawing size the session last heard of.
  PreviewParentChange CheckPreviewParent(const PreviewParentState& parent);

  // Ends the run with `status`; the first status given is the one that counts. The platform
  // stops its event loop.
  void End(int status);
  bool Ended() const { return HasEnded; }
  int ExitStatus() const { return EndStatus; }

  // Switches the clock off and stops the renderer. The platform then releases its context and
  // its window. Safe to repeat.
  void Stop();

  bool Preview() const { return Mode == RunMode::Preview; }
  const FrameClock& Clock() const { return FrameClockOfRun; }

 private:
  void DrawAndPresentFrame();
  void ReturnFreeHeapWhenDue(std::int64_t now);

  RunMode Mode;
  bool FrameRateShown = false;
  bool PopulatedStart = false;
  bool FewerFramesInSoftware;
  std::optional<RenderScaleGovernor> Governor;
  // A frame drawn small is stretched on the processor into the platform's FrameImage instead
  // of by GL.
  bool FrameImagePresented = false;
  std::optional<std::int32_t> DelayMicroseconds;
  std::optional<FrameRateMeter> Meter;  // with the overlay, from Start
  FrameClock FrameClockOfRun;
  FramePacer PacerOfRun;
  // The display's rate is read before the first pass, when the window has its place, and again
  // after the monitors changed.
  bool RefreshRateRead = false;
  std::optional<std::int64_t> NextHeapReturn;  // in ClockReading() counts, from the first pass
  std::string Failure;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool HasEnded = false;
  int EndStatus = 0;
};
