#include "render/renderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/frame_composition.h"
#include "render/gl_startup.h"
#include "render/projection.h"
#include "render/render_state.h"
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

void RenderFrame(const TWorld& world) {
  // The clear is not bound by the viewport: one clears the whole window.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (WindowViews.empty()) {
    glLoadIdentity();  // SetProjection always leaves the model-view matrix selected
    DrawScene(world);
    return;
  }
  // One world, one camera, drawn once into each monitor's part of the window. The views do not
  // overlap, so one depth clear serves them all.
  for (const TView& view : WindowViews) {
    CurrentView = &view;
    glLoadIdentity();
    DrawScene(world);
  }
  CurrentView = nullptr;
}

void StopRenderer() {
  WindowViews.clear();
  if (!Quadric) return;
  ReleaseGL();
  gluDeleteQuadric(Quadric);
  Quadric = nullptr;
}

bool RendererRunning() { return Quadric != nullptr; }

bool RendererDrawsInSoftware() {
  const GLubyte* name = glGetString(GL_RENDERER);
  return name != nullptr && IsSoftwareRasteriser(reinterpret_cast<const char*>(name));
}
