/*
 * Replaces GL's viewport and projection with those of a window size or of one view, then leaves an
 * identity model-view matrix. ApplyFrameProjection picks between the two and reads the shared
 * Renderer's area only when given no view.
 */
#include "render/projection.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/render_state.h"

void SetProjection(std::int32_t width, std::int32_t height) {
  if (height == 0) height = 1;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(50.0, static_cast<double>(width) / static_cast<double>(height), 0.2, 2000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void SetViewProjection(const TView& view) {
  glViewport(view.Viewport.X, view.Viewport.Y, view.Viewport.Width, view.Viewport.Height);
  glMatrixMode(GL_PROJECTION);
  // glFrustum and gluPerspective multiply the current matrix, so without this reset each
  // projection would pile onto the last.
  glLoadIdentity();
  if (view.OffAxis) {
    glFrustum(view.Left, view.Right, view.Bottom, view.Top, ViewNear, ViewFar);
  } else {
    gluPerspective(ViewFieldOfViewY, view.Aspect, ViewNear, ViewFar);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void ApplyFrameProjection(const TView* view) {
  if (view) {
    SetViewProjection(*view);
  } else {
    SetProjection(Renderer.Area.Width, Renderer.Area.Height);
  }
}
