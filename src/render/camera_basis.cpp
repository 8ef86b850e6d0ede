/*
 * Applies the camera and reads the resulting matrix back for later passes.
 */
#include "render/camera_basis.h"

#include <GL/glu.h>

#include "render/view_volume.h"

GLfloat ViewMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
TVector3f ViewRight{1, 0, 0};
TVector3f ViewUp{0, 1, 0};

void ApplyCamera(const TVector4f& eye, const TVector4f& lookAt) {
  gluLookAt(eye.x, eye.y, eye.z, lookAt.x, lookAt.y, lookAt.z, 0, 1, 0);
  glGetFloatv(GL_MODELVIEW_MATRIX, ViewMatrix);
  // The axes are the matrix's rows, hence indices four apart in column-major storage.
  ViewRight = {ViewMatrix[0], ViewMatrix[4], ViewMatrix[8]};
  ViewUp = {ViewMatrix[1], ViewMatrix[5], ViewMatrix[9]};
  CaptureViewVolume();
}
