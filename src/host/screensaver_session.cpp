#include "host/screensaver_session.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <system_error>

#include "host/message_box.h"
#include "host/platform.h"
#include "render/frame_readback.h"
#include "render/renderer.h"
#include "render/text_overlay.h"
#include "render/view_layout.h"
#include "settings/settings.h"
#include "world/world.h"

namespace {

// Every run of the screensaver shows a different world: the seed is the system clock's time in
// nanoseconds.
std::uint64_t ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// A benchmark that compares runs wants the same world in each: a whole number in the
// environment seeds it in place of the clock. Anything else there is ignored.
std::uint64_t SeedOfRun() {
  const char* value = std::getenv(ScreenSaverSession::SeedVariable);
  if (value == nullptr) return ClockSeed();
  const std::string_view text(value);
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  // An empty text fails to parse too.
  if (error != std::errc{} || end != text.data() + text.size()) return ClockSeed();
  return seed;
}

bool UnpacedByEnvironment() {
  const char* value = std::getenv(ScreenSaverSession::UnpacedVariable);
  return value && std::string_view(value) == "1";
}

// Measuring knobs: BENTHORIX_GL_STRETCH=1 stretches a frame drawn small with GL even where the
// platform could show it as an image; BENTHORIX_RENDER_SCALE fixes the scale.
bool GlStretchByEnvironment() {
  const char* value = std::getenv("BENTHORIX_GL_STRETCH");
  return value && std::string_view(value) == "1";
}

double FixedScaleByEnvironment() {
  const char* value = std::getenv("BENTHORIX_RENDER_SCALE");
  return value ? std::atof(value) : 0.0;
}

}  // namespace

// Each failure's first line as the screensaver has always said it, then in plain words what it
// means for whoever reads it.
const char* GlSetupFailureText(GlSetupResult result) {
  switch (result) {
    case GlSetupResult::ContextCurrent:
      return "";
    case GlSetupResult::NoPixelFormat:
      return "Cant't Find A Suitable PixelFormat.\n"
             "The display offers no OpenGL to draw with: Benthorix needs a graphics driver with "
             "OpenGL.";
    case GlSetupResult::PixelFormatNotSet:
      return "Can't Set The PixelFormat.\n"
             "The window would not take the display's OpenGL format: the graphics driver's "
             "OpenGL may be broken.";
    case GlSetupResult::NoContext:
      return "Can't Create A GL Rendering Context.\n"
             "The graphics driver would not start OpenGL for the window: it may be short of "
             "memory, or broken.";
    case GlSetupResult::ContextNotCurrent:
      return "Can't activate GLRC.\n"
             "The graphics driver started OpenGL but would not let Benthorix draw with it.";
  }
  return "";
}

ScreenSaverSession::ScreenSaverSession(RunMode mode)
    : Mode(mode),
      FewerFramesInSoftware(mode == RunMode::FullScreen),
      FrameClockOfRun(ClockFrequency(), ClockReading()),
      PacerOfRun(ClockFrequency()) {
  FrameClockOfRun.SetFPS(TicksPerSecond);
  PacerOfRun.SetUnpaced(UnpacedByEnvironment());
}

void ScreenSaverSession::SetFramePace(bool fewerInSoftware,
                                      std::optional<std::int32_t> delayMicroseconds) {
  FewerFramesInSoftware = fewerInSoftware;
  DelayMicroseconds = delayMicroseconds;
}

bool ScreenSaverSession::Start(GlSetupResult glSetup, std::int32_t width, std::int32_t height) {
  Width = width;
  Height = height;
  if (glSetup != GlSetupResult::ContextCurrent) {
    Failure = GlSetupFailureText(glSetup);
    return false;
  }
  PacerOfRun.SetSwapIntervalHonoured(RequestSwapIntervalOne());
  try {
    StartWorld(SeedOfRun());
    StartRenderer({width, height, {ShowMessageBox, FindEmbeddedResource}}, ReadWorld());
  } catch (const std::exception& error) {
    Failure = error.what();
    return false;
  }
  const bool software = RendererDrawsInSoftware();
  FrameImagePresented = !GlStretchByEnvironment() && CanPresentFrameImage();
  if (software && !CurrentSettings.FullResolution) {
    Governor.emplace(ClockFrequency(), FrameBudgetMicroseconds * ClockFrequency() / 1'000'000,
                     RenderScaleGovernor::SmallestStep,
                     FrameImagePresented ? RenderScaleGovernor::ProcessorStretchShare
                                         : RenderScaleGovernor::GlStretchShare);
  }
  if (DelayMicroseconds) {
    PacerOfRun.SetPauseAfterFrame(*DelayMicroseconds * ClockFrequency() / 1'000'000);
  } else if (FewerFramesInSoftware && software) {
    PacerOfRun.SetRefreshesPerFrame(2);
  }
  if (PopulatedStart) {
    for (std::int32_t tick = 0; tick < PopulatedSeaTicks; ++tick) WorldTick();
  }
  if (FrameRateShown) Meter.emplace(ClockFrequency(), ClockReading());
  FrameClockOfRun.OnRender = [this] { DrawAndPresentFrame(); };
  FrameClockOfRun.OnProcess = WorldTick;
  FrameClockOfRun.OnAppDeactivate = [this] {
    if (OnAppDeactivate) OnAppDeactivate();
  };
  FrameClockOfRun.MayProcess = true;
  FrameClockOfRun.MayRender = true;
  return true;
}

void ScreenSaverSession::DrawAndPresentFrame() {
  // The load is the renderer's share of the time: the overlay and the swap (which may wait for
  // the display) are left out of it. The governor's cost runs to the end of the swap: software
  // GL draws behind the calls and finishes the frame there, and its swap never waits for the
  // display (a copy into the window); waiting for the frame before the swap would keep the
  // processor's drawing threads from overlapping the next frame's start.
  const std::int64_t drawStart = ClockReading();
  static const double fixedScale = FixedScaleByEnvironment();
  const double scale = fixedScale > 0 ? fixedScale : Governor ? Governor->Scale() : 1.0;
  SetRenderScale(scale);
  // Below scale 1 the frame leaves GL small where the platform has an image to show it in.
  TPixelPlane* image =
      FrameImagePresented && scale < 1.0 ? FrameImage(Width, Height) : nullptr;
  SetStretchLeftToCaller(image != nullptr);
  RenderFrame(ReadWorld());
  if (Meter) Meter->FrameDrawn(drawStart, ClockReading());
  if (image) {
    ReadBackStretchedFrame(*image);
    if (Meter) PaintTextOverlay(Meter->Lines(), *image);
    PresentFrameImage();
  } else {
    if (Meter) DrawTextOverlay(Meter->Lines(), Width, Height);
    SwapGlBuffers();
  }
  const std::int64_t presented = ClockReading();
  if (Governor) Governor->FrameDrawn(presented, presented - drawStart);
  PacerOfRun.FramePresented(presented);
}

void ScreenSaverSession::ReportFailure() {
  ShowMessageBox(Failure, "Error");
  End(1);
}

void ScreenSaverSession::SetMonitors(const TScreenRect& window,
                                     const std::vector<TScreenRect>& monitors) {
  const TMonitorArrangement arrangement = CurrentSettings.Monitors == MonitorsSetting::Span
                                              ? TMonitorArrangement::Span
                                              : TMonitorArrangement::Each;
  SetRendererViews(LayOutViews(window, monitors, arrangement));
  RefreshRateRead = false;
}

void ScreenSaverSession::Resized(std::int32_t width, std::int32_t height) {
  Width = width;
  Height = height;
  ResizeRenderer(width, height);
}

void ScreenSaverSession::Pass() {
  // Only passes that draw are paced; before the start, after the stop and after a loss of
  // activation the clock decides alone, and the platform's display is left alone.
  if (!FrameClockOfRun.MayRender) {
    FrameClockOfRun.Pass(ClockReading());
    return;
  }
  if (!RefreshRateRead) {
    PacerOfRun.SetRefreshRate(DisplayRefreshRate());
    RefreshRateRead = true;
  }
  const std::int64_t now = ClockReading();
  ReturnFreeHeapWhenDue(now);
  const std::int64_t wait = PacerOfRun.WaitBefore(now);
  if (wait > 0) {
    IdleFor(wait);
    return;
  }
  FrameClockOfRun.Pass(now);
}

void ScreenSaverSession::ReturnFreeHeapWhenDue(std::int64_t now) {
  if (NextHeapReturn && now < *NextHeapReturn) return;
  if (NextHeapReturn) ReturnFreeHeap();
  NextHeapReturn = now + HeapReturnSeconds * ClockFrequency();
}

void ScreenSaverSession::AppDeactivated() { FrameClockOfRun.AppDeactivated(); }

PreviewParentChange ScreenSaverSession::CheckPreviewParent(const PreviewParentState& parent) {
  if (!parent.Exists) {
    End(0);
    return PreviewParentChange::Gone;
  }
  // Width and Height are left alone here; they change when the platform calls Resized, and until
  // then each check answers Resized again.
  if (parent.Width != Width || parent.Height != Height) return PreviewParentChange::Resized;
  return PreviewParentChange::Unchanged;
}

void ScreenSaverSession::End(int status) {
  // A later End, such as the one for a vanished preview parent, cannot replace an earlier
  // failure's status 1 with 0.
  if (!HasEnded) EndStatus = status;
  HasEnded = true;
}

void ScreenSaverSession::Stop() {
  FrameClockOfRun.MayRender = false;
  FrameClockOfRun.MayProcess = false;
  StopRenderer();
  SetRenderScale(1.0);  // a later start on another context begins at full size
}
