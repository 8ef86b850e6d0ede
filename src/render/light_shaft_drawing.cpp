#include "render/light_shaft_drawing.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/billboards.h"
#include "render/frame_composition.h"
#include "render/render_state.h"
#include "render/texture_loader.h"
#include "render/translucent_pass.h"
#include "world/world_state.h"

namespace {

constexpr double GlowHalfSize = 35;

// Additive and unlit: the shafts brighten what they cover and never hide one another.
void BeginShaftPass() { BeginUnlitBlendedPass(GL_ONE); }

void DrawGlows() {
  TextureOn(TTextureSlot::Swiatlo);
  // The glow's picture turns as the camera turns.
  const double spin = 100.0 * ViewMatrix[2];
  for (const TLightShaft& shaft : LightShafts) {
    glColor4fv(&shaft.Colour.x);
    DrawBillboard(shaft.Position.x, shaft.Position.y, shaft.Position.z, GlowHalfSize, ViewRight,
                  ViewUp, spin);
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
  gluCylinder(Quadric, 0, shaft.ConeRadius, shaft.Length, 10, 2);
  glPopMatrix();
}

// Both sides of every cone show, so a shaft reads the same from inside and outside.
void DrawCones() {
  glDisable(GL_CULL_FACE);
  TextureOn(TTextureSlot::Snop);
  gluQuadricTexture(Quadric, GL_TRUE);
  for (const TLightShaft& shaft : LightShafts) DrawCone(shaft);
  TextureOff();
  glEnable(GL_CULL_FACE);
}

}  // namespace

void DrawLightShafts() {
  BeginShaftPass();
  DrawGlows();
  DrawCones();
  glPopAttrib();
}
