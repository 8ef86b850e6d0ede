#include "render/caterpillar_drawing.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstddef>

#include "render/billboards.h"
#include "render/display_lists.h"
#include "render/materials.h"
#include "render/render_state.h"
#include "render/spine_cache.h"
#include "render/texture_loader.h"
#include "render/translucent_pass.h"
#include "render/view_volume.h"
#include "world/world_state.h"

namespace {

constexpr int BodyShininess = 1;
constexpr double FirstEyeHalfSize = 10;

// The segment's own frame: +x along its direction of travel, +y up, +-z to the sides.
void EnterSegmentFrame(const TWazSegment& s) {
  glTranslatef(static_cast<GLfloat>(s.X), static_cast<GLfloat>(s.Y), static_cast<GLfloat>(s.Z));
  glRotatef(static_cast<GLfloat>(s.Yaw), 0, -1, 0);
  glRotatef(static_cast<GLfloat>(s.Pitch), 1, 0, 0);
  glRotatef(90, 0, -1, 0);
}

// Open three-sided cones standing out along +z, turned evenly about the body axis. The head's
// are swung forward by the jaw angle and doubled in size.
void DrawSpines(const TWazSegment& s, bool head, double jawAngle, bool steady) {
  const double r = s.Radius;
  const double base = r / 3 + s.SpineWidth;
  const double length = r + s.SpineLength;
  const GLfloat step = static_cast<GLfloat>(360.0 / s.SpineCount);
  for (int k = 0; k < s.SpineCount; ++k) {
    if (head) {
      glPushMatrix();
      glRotatef(static_cast<GLfloat>(jawAngle), 0, 1, 0);
      glScalef(2, 2, 2);
      DrawSpine(base, length, steady);
      glPopMatrix();
    } else {
      DrawSpine(base, length, steady);
    }
    glRotatef(step, 1, 0, 0);
  }
}

// The sphere of radius Radius and the spines, which reach from the centre at most their length
// plus their base radius (0.2 at the tip), twice that on the head.
bool SegmentInView(const TWazSegment& s, bool head) {
  double reach = std::fabs(s.Radius);
  if (s.SpineCount >= 1) {
    const double spine = std::fabs(s.Radius / 3 + s.SpineWidth) + std::fabs(s.Radius + s.SpineLength) + 0.2;
    reach = std::fmax(reach, (head ? 2 : 1) * spine);
  }
  return SphereInView(s.X, s.Y, s.Z, reach);
}

void DrawSegment(const TWazSegment& s, bool head, double jawAngle, bool steady) {
  const bool translucent = s.Colour.w < 1;
  if (translucent) glEnable(GL_BLEND);
  SetMaterialSpecular(s.Colour, s.Specular, BodyShininess);
  glPushMatrix();
  EnterSegmentFrame(s);
  const GLfloat r = static_cast<GLfloat>(s.Radius);
  glPushMatrix();
  glScalef(r, r, r);
  glCallList(SphereList);
  glPopMatrix();
  if (s.SpineCount >= 1) DrawSpines(s, head, jawAngle, steady);
  glPopMatrix();
  if (translucent) glDisable(GL_BLEND);
}

// Glowing eyes: blended over the scene, unlit, without depth writes.
void BeginEyePass() { BeginUnlitBlendedPass(GL_ONE_MINUS_SRC_ALPHA); }

void DrawEye(const GLfloat* m, double forward, double up, double side, double halfSize,
             double spin) {
  // The screen's right and up directions expressed in the head frame.
  const TVector3f right{m[0], m[4], m[8]};
  const TVector3f screenUp{m[1], m[5], m[9]};
  glPushMatrix();
  glTranslatef(static_cast<GLfloat>(forward), static_cast<GLfloat>(up),
               static_cast<GLfloat>(side));
  DrawBillboard(0, 0, 0, halfSize, right, screenUp, spin);
  glPopMatrix();
}

}  // namespace

void DrawCaterpillar(const TWaz& c, bool keepTail) {
  // A dying caterpillar swells a little every tick: its spine sizes are not worth keeping.
  const bool steady = c.DyingCounter == 0;
  const std::size_t n = c.Segments.size();
  for (std::size_t i = 0; i < n; ++i) {
    const bool head = i == 0;
    // The very last segment drawn leaves its material and normal current for the passes after
    // it, so it is drawn even out of view; that keeps every later pass lit as before.
    if ((keepTail && i + 1 == n) || SegmentInView(c.Segments[i], head)) {
      DrawSegment(c.Segments[i], head, c.JawAngle, steady);
    }
  }
}

void DrawCaterpillarEyes(const TWaz& c) {
  if (c.Segments.empty()) return;
  const TWazSegment& head = c.Segments[0];
  const double r = head.Radius;
  glColor4fv(&c.EyeColour.x);
  glPushMatrix();
  EnterSegmentFrame(head);
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  // The glow turns as the head turns toward or away from the viewer.
  const double spin = 100.0 * m[2];
  DrawEye(m, 0.9 * r, 0.2 * r, 0.3 * r, FirstEyeHalfSize, spin);
  DrawEye(m, 0.9 * r, 0.2 * r, -0.3 * r, r / 2, spin);
  glPopMatrix();
}

void DrawCaterpillars() {
  gluQuadricTexture(Quadric, GL_TRUE);
  gluQuadricOrientation(Quadric, GLU_OUTSIDE);
  TextureOn(TTextureSlot::Waz);  // the body texture
  BeginSpineFrame();
  for (std::size_t i = 0; i < CaterpillarList.size(); ++i) {
    DrawCaterpillar(*CaterpillarList[i], i + 1 == CaterpillarList.size());
  }
  TextureOff();

  BeginEyePass();
  TextureOn(TTextureSlot::Swiatlo);  // the glow
  for (const auto& c : CaterpillarList) DrawCaterpillarEyes(*c);
  TextureOff();
  glPopAttrib();
}
