#include "render/billboards.h"

#include <GL/gl.h>

#include <cmath>

#include "render/gl_version.h"
#include "render/render_state.h"

namespace {

// GL 1.2's GL_CLAMP_TO_EDGE (and the older extensions' name for it); GL 1.1 headers lack it.
constexpr GLint ClampToEdge = 0x812F;

bool EdgeClampAvailable() {
  return GlVersionAtLeast(1, 2) || GlHasExtension("GL_EXT_texture_edge_clamp") ||
         GlHasExtension("GL_SGIS_texture_edge_clamp");
}

constexpr float CornerS[4] = {0, 1, 1, 0};
constexpr float CornerT[4] = {0, 0, 1, 1};

}  // namespace

void TurnPicture(double angle) {
  // Turn the picture about its centre; the square itself stays put.
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  // GL applies the last call first: a coordinate moves by -0.5, rotates, then moves back.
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

// GL_CLAMP blends the outermost half texel with the border colour, clamping to the edge takes
// the edge texels alone. The billboards' pictures are clear (alpha 0) all along their edges, and
// so is the border, so both draw the same pixels; software GL filters edge-clamped pictures on a
// much faster path.
void ChooseClampedWrap() {
  Renderer.ClampedWrap = EdgeClampAvailable() ? ClampToEdge : GL_CLAMP;
}

void ClampBoundTexture(bool clamp) {
  const GLint wrap = clamp ? Renderer.ClampedWrap : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void BillboardCorners(double x, double y, double z, double size, TVector3f right, TVector3f up,
                      double angle, TBillboardCorner corners[4]) {
  const double rx = size * right.x, ry = size * right.y, rz = size * right.z;
  const double ux = size * up.x, uy = size * up.y, uz = size * up.z;
  // Both tables pair with CornerS and CornerT by index, going round the square as GL_QUADS needs.
  const double sideways[4] = {-1, 1, 1, -1}, upwards[4] = {-1, -1, 1, 1};
  // The turn about the picture's centre (0.5, 0.5), as glRotatef about z builds it.
  const double radians = static_cast<GLfloat>(angle) * (3.14159265358979323846 / 180.0);
  const double c = std::cos(radians), s = std::sin(radians);
  for (int k = 0; k < 4; ++k) {
    TBillboardCorner& corner = corners[k];
    const double a = sideways[k], b = upwards[k];
    // Multiplying by -1 or 1 is exact: the same sums as x - rx - ux and so on.
    corner.Position[0] = static_cast<float>(x + a * rx + b * ux);
    corner.Position[1] = static_cast<float>(y + a * ry + b * uy);
    corner.Position[2] = static_cast<float>(z + a * rz + b * uz);
    if (angle == 0) {
      corner.TexCoord[0] = CornerS[k];
      corner.TexCoord[1] = CornerT[k];
    } else {
      // At 45 degrees corner 0 has ds = dt = -0.5 and lands at about (0.5, -0.207), outside 0..1.
      const double ds = CornerS[k] - 0.5, dt = CornerT[k] - 0.5;
      corner.TexCoord[0] = static_cast<float>(c * ds - s * dt + 0.5);
      corner.TexCoord[1] = static_cast<float>(s * ds + c * dt + 0.5);
    }
  }
}

void DrawBillboardQuad(double x, double y, double z, double size, TVector3f right, TVector3f up) {
  TBillboardCorner corners[4];
  // Angle 0, since any turn is already in the texture matrix; passing it here too would turn the
  // picture twice.
  BillboardCorners(x, y, z, size, right, up, 0, corners);
  glBegin(GL_QUADS);
  for (const TBillboardCorner& corner : corners) {
    glTexCoord2fv(corner.TexCoord);
    glVertex3fv(corner.Position);
  }
  glEnd();
}

void DrawBillboard(double x, double y, double z, double size, TVector3f right, TVector3f up,
                   double angle) {
  const bool turned = angle != 0;
  if (turned) TurnPicture(angle);
  ClampBoundTexture(true);
  DrawBillboardQuad(x, y, z, size, right, up);
  // Wrap belongs to the bound texture object, so the same texture must still be bound here.
  ClampBoundTexture(false);
  if (turned) UnturnPicture();
}
