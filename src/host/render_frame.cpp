/*
 * Sets up OpenGL's fixed-function matrices and viewport, and draws a frame that goes to the swap
 * callback if one is set.
 */
#include "host/render_frame.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/frame_composition.h"

std::int32_t MainWindowWidth = 1;
std::int32_t MainWindowHeight = 1;
void (*SwapFrameBuffers)() = nullptr;

void RenderFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();  // SetProjection always leaves the model-view matrix selected
  DrawScene();
  if (SwapFrameBuffers) SwapFrameBuffers();
}

void SetProjection(std::int32_t width, std::int32_t height) {
  // The height is a divisor in the aspect ratio below, which a zero would spoil.
  if (height == 0) height = 1;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(50.0, static_cast<double>(width) / static_cast<double>(height), 0.2, 2000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
