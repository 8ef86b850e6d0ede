// Full screen on a Wayland compositor: a surface on every output, one EGL context drawing into
// each in turn, around one ScreenSaverSession driven from our own event loop. The session draws
// a frame on the first output's surface and asks for the swap; the swap presents it and draws
// the same moment of the world on every other output, with that output's views. A frame drawn
// small goes the same way as an image in shared memory (ShmFrameBuffers) in place of the swap.

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/display_choice.h"
#include "host/exit_on_input.h"
#include "host/platform.h"
#include "host/screensaver_session.h"
#include "host/wayland_platform.h"
#include "platform/wayland/egl_context.h"
#include "platform/wayland/event_wait.h"
#include "platform/wayland/output_surface.h"
#include "platform/wayland/wayland_globals.h"
#include "render/frame_readback.h"
#include "render/renderer.h"
#include "render/view_layout.h"
#include "settings/settings.h"
#include "world/world.h"

namespace {

// The compositor configures a new surface within a few round trips; past this, it never will.
constexpr int ConfigureRounds = 50;
constexpr int ConfigureWaitMs = 20;

struct Run {
  WaylandGlobals Globals;
  EglContext Egl;
  std::vector<std::unique_ptr<OutputSurface>> Surfaces;
  std::vector<TView> ViewOfSurface;  // one view per surface, in the same order
  std::optional<ScreenSaverSession> Saver;
  // On Wayland a client learns where the pointer is only once it is over one of its surfaces:
  // the first position it hears of becomes the reference point.
  ExitOnInputRule Rule = ExitOnInputRule::WithStartUnknown();
  bool OutputsChanged = false;
  std::optional<std::int64_t> IdleUntil;  // in ClockReading() counts
};
Run* Current = nullptr;

std::vector<OutputSurface*> DrawableSurfaces(Run& run) {
  std::vector<OutputSurface*> drawable;
  for (auto& surface : run.Surfaces) {
    if (surface->Drawable()) drawable.push_back(surface.get());
  }
  return drawable;
}

// Each output its own centred view, or its section of one view across the layout, as the
// Monitors setting says; every view fills its surface's buffer.
void LayOutSurfaceViews(Run& run) {
  const std::vector<OutputSurface*> drawable = DrawableSurfaces(run);
  std::vector<TScreenRect> rects;
  for (OutputSurface* surface : drawable) {
    rects.push_back(run.Globals.LayoutRectOf(surface->Output));
  }
  const bool span = CurrentSettings.Monitors == MonitorsSetting::Span && drawable.size() > 1;
  const std::vector<TView> sections =
      span ? LayOutViews(BoundingRect(rects), rects, TMonitorArrangement::Span)
           : std::vector<TView>{};
  run.ViewOfSurface.clear();
  for (std::size_t i = 0; i < drawable.size(); ++i) {
    const TScreenRect buffer{0, 0, drawable[i]->BufferWidth, drawable[i]->BufferHeight};
    TView view = LayOutViews(buffer, {}, TMonitorArrangement::Each).front();
    if (span && i < sections.size()) {
      const TViewport whole = view.Viewport;
      view = sections[i];
      view.Viewport = whole;
    }
    run.ViewOfSurface.push_back(view);
  }
}

// The first drawable surface takes the session's own frame: the context is current on it, with
// its view, between frames.
void MakeFirstSurfaceCurrent(Run& run) {
  const std::vector<OutputSurface*> drawable = DrawableSurfaces(run);
  if (drawable.empty()) return;
  run.Egl.MakeCurrent(drawable.front()->Egl);
  SetRendererViews({run.ViewOfSurface.front()});
  if (run.Saver) run.Saver->Resized(drawable.front()->BufferWidth, drawable.front()->BufferHeight);
}

void WaitForConfigure(Run& run, SignalWatch& signals) {
  for (int round = 0; round < ConfigureRounds; ++round) {
    const bool waiting = std::any_of(run.Surfaces.begin(), run.Surfaces.end(), [](auto& s) {
      return !s->Drawable() && !s->Closed();
    });
    if (!waiting) return;
    if (DispatchAndWait(run.Globals.Display, signals, ConfigureWaitMs).ConnectionLost) return;
  }
}

// The surface on an output that goes goes with it, at once: its output's description is about
// to be freed.
void DropSurfaceOn(Run& run, const WaylandOutput& output) {
  std::erase_if(run.Surfaces, [&output](const std::unique_ptr<OutputSurface>& surface) {
    return &surface->Output == &output;
  });
  run.OutputsChanged = true;
}

// Outputs that came get a surface, surfaces the compositor closed go, and scales are followed.
void FollowOutputs(Run& run, SignalWatch& signals) {
  run.OutputsChanged = false;
  std::erase_if(run.Surfaces, [](const std::unique_ptr<OutputSurface>& surface) {
    return surface->Closed();
  });
  for (auto& output : run.Globals.Outputs) {
    const bool covered = std::any_of(run.Surfaces.begin(), run.Surfaces.end(),
                                     [&output](auto& s) { return &s->Output == output.get(); });
    if (output->Ready && !covered) {
      run.Surfaces.push_back(std::make_unique<OutputSurface>(run.Globals, run.Egl, *output));
    }
  }
  for (auto& surface : run.Surfaces) surface->FollowScale();
  WaitForConfigure(run, signals);
  LayOutSurfaceViews(run);
  MakeFirstSurfaceCurrent(run);
}

ScreenPoint LayoutPointOf(Run& run, wl_surface* surface, double x, double y) {
  for (auto& s : run.Surfaces) {
    if (s->Surface != surface) continue;
    const TScreenRect rect = run.Globals.LayoutRectOf(s->Output);
    return {rect.X + static_cast<std::int32_t>(x), rect.Y + static_cast<std::int32_t>(y)};
  }
  return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

int MillisecondsUntil(std::int64_t counts) {
  const std::int64_t left = counts - ClockReading();
  if (left <= 0) return 0;
  return static_cast<int>(left * 1000 / ClockFrequency()) + 1;
}

int RunLoop(Run& run, SignalWatch& signals) {
  ScreenSaverSession& saver = *run.Saver;
  while (!saver.Ended()) {
    int timeout = 0;
    if (run.IdleUntil) timeout = MillisecondsUntil(*run.IdleUntil);
    if (DrawableSurfaces(run).empty()) timeout = -1;  // nothing to draw on until an output comes
    const WaitResult waited = DispatchAndWait(run.Globals.Display, signals, timeout);
    if (waited.SignalCame) saver.End(0);
    if (waited.ConnectionLost) saver.End(1);
    if (saver.Ended()) break;
    if (run.OutputsChanged) FollowOutputs(run, signals);
    if (run.IdleUntil && ClockReading() < *run.IdleUntil) continue;
    run.IdleUntil.reset();
    if (!DrawableSurfaces(run).empty()) saver.Pass();
  }
  const int status = saver.ExitStatus();
  saver.Stop();
  return status;
}

}  // namespace

std::optional<int> RunWaylandFullScreen(std::string& whyNot) {
  whyNot.clear();
  if (!std::getenv("WAYLAND_DISPLAY") && ChosenDisplaySystem() == DisplaySystem::Automatic) {
    return std::nullopt;
  }
  Run run;
  if (!run.Globals.Connect(whyNot)) return std::nullopt;
  if (!run.Globals.LayerShell && !run.Globals.WmBase) {
    whyNot = "the Wayland compositor offers neither layer shell nor xdg-shell";
    return std::nullopt;
  }
  if (run.Globals.Outputs.empty()) {
    whyNot = "the Wayland compositor has no output";
    return std::nullopt;
  }
  if (!run.Egl.Create(run.Globals.Display, whyNot)) return std::nullopt;

  SignalWatch signals;
  Current = &run;
  run.Globals.OnOutputsChanged = [&run] { run.OutputsChanged = true; };
  run.Globals.OnOutputGone = [&run](const WaylandOutput& output) { DropSurfaceOn(run, output); };
  FollowOutputs(run, signals);
  const std::vector<OutputSurface*> drawable = DrawableSurfaces(run);
  if (drawable.empty()) {
    Current = nullptr;
    whyNot = "the Wayland compositor gave the screensaver no surface to draw on";
    return std::nullopt;
  }
  run.Saver.emplace(RunMode::FullScreen);
  const GlSetupResult gl = run.Egl.MakeCurrent(drawable.front()->Egl)
                               ? GlSetupResult::ContextCurrent
                               : GlSetupResult::ContextNotCurrent;
  if (!run.Saver->Start(gl, drawable.front()->BufferWidth, drawable.front()->BufferHeight)) {
    run.Surfaces.clear();
    Current = nullptr;
    run.Saver->ReportFailure();
    return run.Saver->ExitStatus();
  }
  MakeFirstSurfaceCurrent(run);
  run.Globals.ToLayout = [&run](wl_surface* surface, double x, double y) {
    return LayoutPointOf(run, surface, x, y);
  };
  run.Globals.OnInput = [&run](const InputEvent& event) {
    if (run.Rule.Ends(event)) run.Saver->End(0);
  };
  const int status = RunLoop(run, signals);
  run.Globals.OnInput = nullptr;
  run.Surfaces.clear();
  Current = nullptr;
  return status;
}

bool WaylandRunActive() { return Current != nullptr; }

// The swaps never wait for the compositor (see EglContext::MakeCurrent): the session's pacer
// keeps to the refresh rate instead.
bool WaylandRequestSwapIntervalOne() { return false; }

namespace {

// Every output after the first gets the same moment of the world with its own view, presented
// by `present` (which has the context current on that output's surface); the first output's
// surface is current again afterwards.
template <typename Present>
void DrawFurtherOutputs(Run& run, const std::vector<OutputSurface*>& drawable, Present present) {
  if (drawable.size() < 2) return;
  for (std::size_t i = 1; i < drawable.size(); ++i) {
    if (!run.Egl.MakeCurrent(drawable[i]->Egl)) continue;
    SetRendererViews({run.ViewOfSurface[i]});
    present(*drawable[i]);
  }
  run.Egl.MakeCurrent(drawable.front()->Egl);
  SetRendererViews({run.ViewOfSurface.front()});
}

// A frame drawn small and left in GL's corner becomes the output's image; where the compositor
// still holds every image of that output, GL stretches it and EGL swaps, as without images.
void DrawAsImage(Run& run, OutputSurface& surface) {
  TPixelPlane* image = surface.Images.Prepare(surface.BufferWidth, surface.BufferHeight);
  SetStretchLeftToCaller(image != nullptr);
  RenderFrame(ReadWorld());
  if (image) {
    ReadBackStretchedFrame(*image);
    surface.Images.Present(surface.Surface);
  } else {
    run.Egl.Swap(surface.Egl);
  }
  SetStretchLeftToCaller(true);
}

}  // namespace

void WaylandSwapGlBuffers() {
  Run& run = *Current;
  const std::vector<OutputSurface*> drawable = DrawableSurfaces(run);
  if (drawable.empty()) return;
  run.Egl.Swap(drawable.front()->Egl);
  DrawFurtherOutputs(run, drawable, [&run](OutputSurface& surface) {
    RenderFrame(ReadWorld());
    run.Egl.Swap(surface.Egl);
  });
}

// The read-back's bytes blue, green, red and one unused are XRGB8888, which every compositor
// takes, only on a little-endian processor.
bool WaylandCanPresentFrameImage() {
  return std::endian::native == std::endian::little && Current->Globals.Shm != nullptr;
}

TPixelPlane* WaylandFrameImage(std::int32_t width, std::int32_t height) {
  const std::vector<OutputSurface*> drawable = DrawableSurfaces(*Current);
  if (drawable.empty()) return nullptr;
  return drawable.front()->Images.Prepare(width, height);
}

void WaylandPresentFrameImage() {
  Run& run = *Current;
  const std::vector<OutputSurface*> drawable = DrawableSurfaces(run);
  if (drawable.empty()) return;
  drawable.front()->Images.Present(drawable.front()->Surface);
  DrawFurtherOutputs(run, drawable, [&run](OutputSurface& surface) { DrawAsImage(run, surface); });
  // EGL's swap sends its frame at once; so does this.
  wl_display_flush(run.Globals.Display);
}

double WaylandDisplayRefreshRate() {
  const std::vector<OutputSurface*> drawable = DrawableSurfaces(*Current);
  if (drawable.empty()) return 0;
  return drawable.front()->Output.RefreshMilliHertz / 1000.0;
}

void WaylandIdleFor(std::int64_t counts) { Current->IdleUntil = ClockReading() + counts; }
