/*
 * Multiplies the look-at view onto the current matrix and reads model-view back, so model-view
 * must be current and hold the identity beforehand.
 */
#include "render/camera_basis.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/render_state.h"
#include "render/view_volume.h"

void ApplyCamera(const TVector4f& eye, const TVector4f& lookAt) {
  gluLookAt(eye.x, eye.y, eye.z, lookAt.x, lookAt.y, lookAt.z, 0, 1, 0);
  TCameraBasis& camera = Renderer.Camera;
  glGetFloatv(GL_MODELVIEW_MATRIX, camera.ViewMatrix);
  const GLfloat* m = camera.ViewMatrix;
  // Column-major storage puts the first row, the screen's right in world space, at 0, 4 and 8.
  camera.ViewRight = {m[0], m[4], m[8]};
  camera.ViewUp = {m[1], m[5], m[9]};
  CaptureViewVolume();
}
