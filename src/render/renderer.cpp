#include "render/renderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/frame_composition.h"
#include "render/gl_startup.h"
#include "render/projection.h"
#include "render/render_state.h"

void StartRenderer(const RendererStart& start) {
  StopRenderer();
  MainWindowWidth = start.Width;
  MainWindowHeight = start.Height;
  SetProjection(start.Width, start.Height);
  Quadric = gluNewQuadric();
  InitGL(start.Seed, start.Report);
}

void ResizeRenderer(std::int32_t width, std::int32_t height) {
  MainWindowWidth = width;
  MainWindowHeight = height;
  // Before start there may be no current context at all: a window is often resized while it
  // is being made.
  if (RendererRunning()) SetProjection(width, height);
}

void RenderFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();  // SetProjection always leaves the model-view matrix selected
  DrawScene();
}

void StopRenderer() {
  if (!Quadric) return;
  gluDeleteQuadric(Quadric);
  Quadric = nullptr;
}

bool RendererRunning() { return Quadric != nullptr; }
