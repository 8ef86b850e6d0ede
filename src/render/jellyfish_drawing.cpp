#include "render/jellyfish_drawing.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstddef>

#include "render/display_lists.h"
#include "render/materials.h"
#include "render/render_state.h"
#include "render/texture_loader.h"
#include "world/world_state.h"

namespace {

constexpr int SpindleShininess = 100;
constexpr int BellShininess = 110;
constexpr TVector4f White{1, 1, 1, 1};
constexpr double HairRadius = 0.2;

void DrawSpindle(const TRobak& j) {
  SetMaterial(j.Colour, SpindleShininess);
  const GLfloat s = static_cast<GLfloat>(j.Size);
  glScalef(s, s, s);
  TextureOn(TTextureSlot::Waz);
  glCallList(ConeList);
  TextureOff();
}

// The bell breathes between wide and short and narrow and long, in step with the pulse that
// drives its thrust and its hair roots.
void DrawBell(const TRobak& j) {
  SetMaterialSpecular(j.Colour, White, BellShininess);
  const double g = std::fabs(std::cos(j.Pulse / 34.0)) * 0.5;
  const GLfloat across = static_cast<GLfloat>((0.8 - g) * j.Size);
  const GLfloat along = static_cast<GLfloat>((g + 0.3) * 3 * j.Size);
  glScalef(across, across, along);
  glCallList(BellList);
}

// gluCylinder(Quadric, 0.2, 0.2, length, 3, 1). A tube of equal radii has normals that do not
// depend on its length, so one compiled tube of length 1 stretched along z is the very same
// geometry, and calling it costs a fraction of generating it again for every link of every hair.
// A link of length 0 keeps the direct call: stretching by 0 would leave no normal matrix.
void DrawHairTube(double length) {
  static GLuint unitTube = 0;
  if (length == 0) {
    gluCylinder(Quadric, HairRadius, HairRadius, length, 3, 1);
    return;
  }
  if (unitTube == 0) {
    unitTube = glGenLists(1);
    glNewList(unitTube, GL_COMPILE);
    gluCylinder(Quadric, HairRadius, HairRadius, 1.0, 3, 1);
    glEndList();
  }
  glScalef(1, 1, static_cast<GLfloat>(length));
  glCallList(unitTube);
}

// A thin three-sided tube from point p back to the point before it, everything shifted by -1.
void DrawHairLink(const TWlosPoint& p, const TWlosPoint& before) {
  glPushMatrix();
  glTranslatef(static_cast<GLfloat>(p.X - 1), static_cast<GLfloat>(p.Y - 1),
               static_cast<GLfloat>(p.Z - 1));
  double yaw = 0, pitch = 0;
  AnglesBetween(MakeVector4(p.X, p.Y, p.Z), MakeVector4(before.X, before.Y, before.Z), yaw, pitch);
  glRotatef(static_cast<GLfloat>(yaw), 0, -1, 0);
  glRotatef(static_cast<GLfloat>(pitch), 1, 0, 0);
  const double dx = p.X - before.X, dy = p.Y - before.Y, dz = p.Z - before.Z;
  DrawHairTube(SafeSqrt(dx * dx + dy * dy + dz * dz));
  glPopMatrix();
}

}  // namespace

void DrawJellyfish(const TRobak& j) {
  glPushMatrix();
  glTranslatef(static_cast<GLfloat>(j.X), static_cast<GLfloat>(j.Y), static_cast<GLfloat>(j.Z));
  glRotatef(static_cast<GLfloat>(j.Yaw), 0, -1, 0);
  glRotatef(static_cast<GLfloat>(j.Pitch), 1, 0, 0);
  glPushMatrix();
  if (j.Kind == TJellyfishKind::Spindle) {
    DrawSpindle(j);
  } else {
    DrawBell(j);
  }
  glPopMatrix();
  glPopMatrix();

  // Hairs hang in world coordinates, drawn with the bell's material and no texture.
  for (const TWlos& hair : j.Hairs) {
    for (std::size_t k = 1; k < hair.Points.size(); ++k) {
      DrawHairLink(hair.Points[k], hair.Points[k - 1]);
    }
  }
}

void DrawJellyfishes() {
  gluQuadricTexture(Quadric, GL_TRUE);
  gluQuadricOrientation(Quadric, GLU_OUTSIDE);
  glEnable(GL_BLEND);  // with the start-up blend function: alpha over what lies behind
  for (const auto& j : JellyfishList) DrawJellyfish(*j);
  glDisable(GL_BLEND);
}
