/*
 * Both functions end in the same four GL writes, so back faces and emission keep whatever was set
 * before.
 */
#include "render/materials.h"

#include <GL/gl.h>

void SetMaterial(TVector4f colour, int shininess) {
  SetMaterialSpecular(colour, colour, shininess);
}

void SetMaterialSpecular(TVector4f colour, TVector4f specular, int shininess) {
  // TVector4f is four packed floats, the layout glMaterialfv reads.
  static_assert(sizeof(TVector4f) == 4 * sizeof(GLfloat));
  // GL accepts only 0 to 128 here; any other value raises an error and leaves the old shininess.
  glMaterialf(GL_FRONT, GL_SHININESS, static_cast<GLfloat>(shininess));
  glMaterialfv(GL_FRONT, GL_AMBIENT, &colour.x);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, &colour.x);
  glMaterialfv(GL_FRONT, GL_SPECULAR, &specular.x);
}
