#include "render/billboards.h"

#include <GL/gl.h>

namespace {

void Corner(float s, float t, double x, double y, double z) {
  glTexCoord2f(s, t);
  glVertex3f(static_cast<GLfloat>(x), static_cast<GLfloat>(y), static_cast<GLfloat>(z));
}

}  // namespace

void TurnPicture(double angle) {
  // Turn the picture about its centre; the square itself stays put.
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glTranslatef(0.5f, 0.5f, 0);
  glRotatef(static_cast<GLfloat>(angle), 0, 0, 1);
  glTranslatef(-0.5f, -0.5f, 0);
  glMatrixMode(GL_MODELVIEW);
}

void UnturnPicture() {
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

void ClampBoundTexture(bool clamp) {
  const GLint wrap = clamp ? GL_CLAMP : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void DrawBillboardQuad(double x, double y, double z, double size, TVector3f right, TVector3f up) {
  const double rx = size * right.x, ry = size * right.y, rz = size * right.z;
  const double ux = size * up.x, uy = size * up.y, uz = size * up.z;
  glBegin(GL_QUADS);
  Corner(0, 0, x - rx - ux, y - ry - uy, z - rz - uz);
  Corner(1, 0, x + rx - ux, y + ry - uy, z + rz - uz);
  Corner(1, 1, x + rx + ux, y + ry + uy, z + rz + uz);
  Corner(0, 1, x - rx + ux, y - ry + uy, z - rz + uz);
  glEnd();
}

void DrawBillboard(double x, double y, double z, double size, TVector3f right, TVector3f up,
                   double angle) {
  const bool turned = angle != 0;
  if (turned) TurnPicture(angle);
  ClampBoundTexture(true);
  DrawBillboardQuad(x, y, z, size, right, up);
  ClampBoundTexture(false);
  if (turned) UnturnPicture();
}
