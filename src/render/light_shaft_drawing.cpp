#include "render/light_shaft_drawing.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "render/billboards.h"
#include "render/render_state.h"
#include "render/texture_loader.h"
#include "render/translucent_pass.h"
#include "render/view_volume.h"
#include "world/light_shafts.h"

namespace {

constexpr double GlowHalfSize = 35;
// Half the diagonal of the glow's square: the picture turns, the square does not, but any turn
// of the square about its centre stays inside this.
constexpr double GlowReach = GlowHalfSize * 1.4142135623730951;

bool GlowInView(const TLightShaft& shaft) {
  return SphereInView(shaft.Position.x, shaft.Position.y, shaft.Position.z, GlowReach);
}

// The cone runs Length along the unit direction and widens to ConeRadius: the sphere about its
// middle through the rim of the far end holds all of it.
// The cone is drawn along the direction whatever its length, so it is made unit length here.
bool ConeInView(const TLightShaft& shaft) {
  const TVector4f& d = shaft.Direction;
  const double length = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
  if (!(length > 0)) return true;
  const double half = shaft.Length / 2;
  const double reach = std::sqrt(half * half + shaft.ConeRadius * shaft.ConeRadius);
  const double along = half / length;
  return SphereInView(shaft.Position.x + d.x * along, shaft.Position.y + d.y * along,
                      shaft.Position.z + d.z * along, reach);
}

// Additive and unlit: the shafts brighten what they cover and never hide one another.
void BeginShaftPass() { BeginUnlitBlendedPass(GL_ONE); }

void DrawGlows(const std::vector<TLightShaft>& shafts) {
  TextureOn(TTextureSlot::Swiatlo);
  // The glow's picture turns as the camera turns.
  const TCameraBasis& camera = Renderer.Camera;
  const double spin = 100.0 * camera.ViewMatrix[2];
  for (const TLightShaft& shaft : shafts) {
    if (ShaftIsDark(shaft) || !GlowInView(shaft)) continue;
    glColor4fv(&shaft.Colour.x);
    DrawBillboard(shaft.Position.x, shaft.Position.y, shaft.Position.z, GlowHalfSize,
                  camera.ViewRight, camera.ViewUp, spin);
  }
  TextureOff();
}

void DrawCone(const TLightShaft& shaft) {
  glPushMatrix();
  glColor4fv(&shaft.Colour.x);
  glTranslatef(shaft.Position.x, shaft.Position.y, shaft.Position.z);
  double yaw = 0, pitch = 0;
  AnglesBetween(TVector4f{}, shaft.Direction, yaw, pitch);
  glRotatef(static_cast<GLfloat>(yaw), 0, -1, 0);  // local +z now runs along the direction
  glRotatef(static_cast<GLfloat>(pitch), 1, 0, 0);
  glRotatef(static_cast<GLfloat>(shaft.Spin), 0, 0, 1);
  gluCylinder(Renderer.Objects.Quadric, 0, shaft.ConeRadius, shaft.Length, 10, 2);
  glPopMatrix();
}

// Both sides of every cone show, so a shaft reads the same from inside and outside.
void DrawCones(const std::vector<TLightShaft>& shafts) {
  glDisable(GL_CULL_FACE);
  TextureOn(TTextureSlot::Snop);
  gluQuadricTexture(Renderer.Objects.Quadric, GL_TRUE);
  for (const TLightShaft& shaft : shafts) {
    if (!ShaftIsDark(shaft) && ConeInView(shaft)) DrawCone(shaft);
  }
  TextureOff();
  glEnable(GL_CULL_FACE);
}

}  // namespace

bool ShaftIsDark(const TLightShaft& shaft) {
  const TVector4f& c = shaft.Colour;
  return c.x == 0 && c.y == 0 && c.z == 0 && c.w == 0;
}

void DrawLightShafts(const std::vector<TLightShaft>& shafts) {
  BeginShaftPass();
  DrawGlows(shafts);
  DrawCones(shafts);
  glPopAttrib();
}
