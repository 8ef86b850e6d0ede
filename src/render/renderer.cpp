#include "render/renderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/frame_composition.h"
#include "render/gl_startup.h"
#include "render/projection.h"
#include "render/render_scale.h"
#include "render/render_state.h"
#include "render/scaled_frame.h"
#include "render/software_rasteriser.h"

void StartRenderer(const TRendererStart& start, const TWorld& world) {
  StopRenderer();
  MainWindowWidth = start.Width;
  MainWindowHeight = start.Height;
  SetProjection(start.Width, start.Height);
  Quadric = gluNewQuadric();
  InitGL(start.Host, world);
}

void ResizeRenderer(std::int32_t width, std::int32_t height) {
  MainWindowWidth = width;
  MainWindowHeight = height;
  // Before start there may be no current context at all: a window is often resized while it
  // is being made.
  if (RendererRunning()) SetProjection(width, height);
}

void SetRendererViews(const std::vector<TView>& views) { WindowViews = views; }

namespace {

// One world, one camera, drawn once into each view. The views do not overlap, so one depth
// clear serves them all.
void DrawViews(const TWorld& world, const std::vector<TView>& views) {
  for (const TView& view : views) {
    CurrentView = &view;
    glLoadIdentity();
    DrawScene(world);
  }
  CurrentView = nullptr;
}

}  // namespace

void RenderFrame(const TWorld& world) {
  const double scale = CurrentRenderScale();
  if (scale < FullRenderScale) {
    const std::vector<TView> full =
        WindowViews.empty() ? std::vector<TView>{WholeWindowView(MainWindowWidth, MainWindowHeight)}
                            : WindowViews;
    const std::vector<TView> drawn = ScaledViews(full, scale);
    // The stretch covers every view: only the part drawn into needs clearing.
    ClearDrawnPart(drawn);
    DrawViews(world, drawn);
    StretchOverViews(full, drawn);
    return;
  }
  // The clear is not bound by the viewport: one clears the whole window.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (WindowViews.empty()) {
    glLoadIdentity();  // SetProjection always leaves the model-view matrix selected
    DrawScene(world);
    return;
  }
  DrawViews(world, WindowViews);
}

void StopRenderer() {
  WindowViews.clear();
  if (!Quadric) return;
  ReleaseStretchTexture();
  gluDeleteQuadric(Quadric);
  Quadric = nullptr;
}

bool RendererRunning() { return Quadric != nullptr; }

void FinishRendering() { glFinish(); }

bool RendererDrawsInSoftware() {
  const GLubyte* name = glGetString(GL_RENDERER);
  return name != nullptr && IsSoftwareRasteriser(reinterpret_cast<const char*>(name));
}
