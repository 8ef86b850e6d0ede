#include "render/renderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <utility>

#include "render/frame_composition.h"
#include "render/gl_startup.h"
#include "render/projection.h"
#include "render/render_scale.h"
#include "render/render_state.h"
#include "render/scaled_frame.h"
#include "render/software_rasteriser.h"
#include "render/texture_loader.h"

TRendererState Renderer;

void StartRenderer(const TRendererStart& start, const TWorld& world) {
  StopRenderer();
  Renderer.Area.Width = start.Width;
  Renderer.Area.Height = start.Height;
  SetProjection(start.Width, start.Height);
  Renderer.Objects.Quadric = gluNewQuadric();
  InitGL(start.Host, world);
}

void ResizeRenderer(std::int32_t width, std::int32_t height) {
  Renderer.Area.Width = width;
  Renderer.Area.Height = height;
  // Before start there may be no current context at all: a window is often resized while it
  // is being made.
  if (RendererRunning()) SetProjection(width, height);
}

void SetRendererViews(const std::vector<TView>& views) { Renderer.Area.Views = views; }

namespace {

// One world, one camera, drawn once into each view. The views do not overlap, so one depth
// clear serves them all.
void DrawViews(const TWorld& world, const std::vector<TView>& views) {
  for (const TView& view : views) {
    glLoadIdentity();
    DrawScene(world, &view);
  }
}

}  // namespace

void SetStretchLeftToCaller(bool left) { Renderer.Area.StretchLeftToCaller = left; }

TDrawnCorner LastDrawnCorner() { return {Renderer.Area.DrawnWidth, Renderer.Area.DrawnHeight}; }

void RenderFrame(const TWorld& world) {
  Renderer.Area.DrawnWidth = Renderer.Area.Width;
  Renderer.Area.DrawnHeight = Renderer.Area.Height;
  Renderer.Area.FullViews.clear();
  Renderer.Area.DrawnViews.clear();
  if (Renderer.Area.Scale < FullRenderScale) {
    std::vector<TView>& full = Renderer.Area.FullViews;
    std::vector<TView>& drawn = Renderer.Area.DrawnViews;
    full = WindowViews(Renderer.Area.Views, Renderer.Area.Width, Renderer.Area.Height);
    drawn = ScaledViews(full, Renderer.Area.Scale);
    // The stretch covers every view: only the part drawn into needs clearing.
    ClearDrawnPart(drawn);
    SamplePicturesAsAtFullSize(Renderer.Area.Scale);
    DrawViews(world, drawn);
    SamplePicturesAsAtFullSize(FullRenderScale);
    if (Renderer.Area.StretchLeftToCaller) {
      const TViewport covering = CoveringViewport(drawn);
      Renderer.Area.DrawnWidth = covering.Width;
      Renderer.Area.DrawnHeight = covering.Height;
      return;
    }
    StretchOverViews(full, drawn);
    return;
  }
  // The clear is not bound by the viewport: one clears the whole window.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (Renderer.Area.Views.empty()) {
    glLoadIdentity();  // SetProjection always leaves the model-view matrix selected
    DrawScene(world, nullptr);
    return;
  }
  DrawViews(world, Renderer.Area.Views);
}

void SetRenderScale(double scale) { Renderer.Area.Scale = ClampRenderScale(scale); }

void StopRenderer() {
  if (RendererRunning()) {
    ReleaseGL();
    ReleaseStretchTexture();
    gluDeleteQuadric(Renderer.Objects.Quadric);
  }
  // The next start begins from nothing of this one but what its caller set: the drawing size,
  // and the render scale, which a stopped renderer keeps, and the switches.
  TRendererState fresh;
  fresh.Area.Width = Renderer.Area.Width;
  fresh.Area.Height = Renderer.Area.Height;
  fresh.Area.Scale = Renderer.Area.Scale;
  fresh.Switches = Renderer.Switches;
  Renderer = std::move(fresh);
}

bool RendererRunning() { return Renderer.Objects.Quadric != nullptr; }

bool RendererDrawsInSoftware() {
  const GLubyte* name = glGetString(GL_RENDERER);
  return name != nullptr && IsSoftwareRasteriser(reinterpret_cast<const char*>(name));
}
