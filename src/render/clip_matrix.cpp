/*
 * Multiplies projection by model-view, both column-major, so the result takes a model-space point
 * straight to clip coordinates.
 */
#include "render/clip_matrix.h"

void CurrentClipMatrix(GLdouble m[16]) {
  GLdouble p[16], v[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetDoublev(GL_MODELVIEW_MATRIX, v);
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += p[k * 4 + r] * v[c * 4 + k];
      m[c * 4 + r] = sum;
    }
  }
}
