/*
 * Pushes every attribute before changing any, so the single glPopAttrib left to the caller undoes
 * the whole setup.
 */
#include "render/translucent_pass.h"

void BeginUnlitBlendedPass(GLenum destinationFactor) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glBlendFunc(GL_SRC_ALPHA, destinationFactor);
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHTING);
  glPolygonMode(GL_FRONT, GL_FILL);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glMaterialf(GL_FRONT, GL_SHININESS, 1.0f);
}
