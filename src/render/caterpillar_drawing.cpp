#include "render/caterpillar_drawing.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "render/billboards.h"
#include "render/detail_level.h"
#include "render/materials.h"
#include "render/model_transform.h"
#include "render/quadric_geometry.h"
#include "render/spine_cache.h"
#include "render/texture_loader.h"
#include "render/translucent_pass.h"
#include "render/vertex_batch.h"
#include "render/view_volume.h"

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

// The same frame as a transform for the batch.
TModelTransform SegmentFrame(const TWazSegment& s) {
  TModelTransform frame;
  frame.Translate(static_cast<GLfloat>(s.X), static_cast<GLfloat>(s.Y), static_cast<GLfloat>(s.Z));
  frame.Rotate(static_cast<GLfloat>(s.Yaw), 0, -1, 0);
  frame.Rotate(static_cast<GLfloat>(s.Pitch), 1, 0, 0);
  frame.Rotate(90, 0, -1, 0);
  return frame;
}

// gluSphere(q, 1, slices, stacks) of each step of detail, the body sphere before it is scaled to
// the segment's radius: six slices and stacks near the eye, fewer for spheres that span a few
// pixels (BodySphereSteps).
const TQuadricShape& UnitBodySphere(std::size_t step) {
  static const std::vector<TQuadricShape> spheres = [] {
    std::vector<TQuadricShape> shapes;
    for (const TBodySphereStep& s : BodySphereSteps) {
      shapes.push_back(SphereGeometry(1.0, s.Slices, s.Stacks));
    }
    return shapes;
  }();
  return spheres[std::min(step, spheres.size() - 1)];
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

// Segments are gathered into runs drawn as one batch each. Ambient and diffuse colour change
// from segment to segment and ride along as vertex colours through colour material; a run ends
// where the specular colour changes (the head's drifts, the body's stays as born) or blending
// is switched, and with it the draw order of blended segments is the order they were drawn in.
class TBodyRuns {
 public:
  // How large spheres show, for this frame's caterpillars.
  void SetDetail(const TDetailLevel& detail) { Detail = detail; }

  void Add(const TWazSegment& s, bool head, double jawAngle, bool steady) {
    const bool translucent = s.Colour.w < 1;
    if (!Batch.Empty() && !SameRun(s, translucent)) Flush();
    Specular = s.Specular;
    Translucent = translucent;
    Last = s.Colour;
    AddSegment(s, head, jawAngle, steady);
  }

  // Draws the open run and leaves the material of the last segment current, as drawing it
  // alone would.
  void Flush() {
    if (Batch.Empty()) return;
    if (Translucent) glEnable(GL_BLEND);
    SetMaterialSpecular(Last, Specular, BodyShininess);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    Batch.Draw();
    glDisable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);  // GL's default
    SetMaterialSpecular(Last, Specular, BodyShininess);
    if (Translucent) glDisable(GL_BLEND);
    Batch.Clear();
  }

 private:
  bool SameRun(const TWazSegment& s, bool translucent) const {
    return translucent == Translucent && std::memcmp(&s.Specular, &Specular, sizeof Specular) == 0;
  }

  // The sphere scaled to the radius, then the open three-sided spine cones standing out along
  // +z, turned evenly about the body axis. The head's are swung forward by the jaw angle and
  // doubled in size.
  void AddSegment(const TWazSegment& s, bool head, double jawAngle, bool steady) {
    TModelTransform frame = SegmentFrame(s);
    TModelTransform sphere = frame;
    const GLfloat r = static_cast<GLfloat>(s.Radius);
    sphere.Scale(r, r, r);
    const std::size_t detail = BodySphereStep(Detail.PixelRadius(s.X, s.Y, s.Z, s.Radius));
    Batch.Add(UnitBodySphere(detail), sphere, s.Colour);
    if (s.SpineCount < 1) return;
    const double base = s.Radius / 3 + s.SpineWidth;
    const double length = s.Radius + s.SpineLength;
    const TQuadricShape& spine = SpineShape(base, length, steady);
    const GLfloat step = static_cast<GLfloat>(360.0 / s.SpineCount);
    for (int k = 0; k < s.SpineCount; ++k) {
      if (head) {
        TModelTransform swung = frame;
        swung.Rotate(static_cast<GLfloat>(jawAngle), 0, 1, 0);
        swung.Scale(2, 2, 2);
        Batch.Add(spine, swung, s.Colour);
      } else {
        Batch.Add(spine, frame, s.Colour);
      }
      frame.Rotate(step, 1, 0, 0);
    }
  }

  TVertexBatch Batch;
  TDetailLevel Detail;
  TVector4f Specular, Last;
  bool Translucent = false;
};

TBodyRuns& BodyRuns() {
  static TBodyRuns runs;
  return runs;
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
      BodyRuns().Add(c.Segments[i], head, c.JawAngle, steady);
    }
  }
  BodyRuns().Flush();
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

void DrawCaterpillars(const TCaterpillarList& caterpillars) {
  TextureOn(TTextureSlot::Waz);  // the body texture
  BeginSpineFrame();
  BodyRuns().SetDetail(TDetailLevel::Current());
  for (std::size_t i = 0; i < caterpillars.size(); ++i) {
    DrawCaterpillar(*caterpillars[i], i + 1 == caterpillars.size());
  }
  TextureOff();

  BeginEyePass();
  TextureOn(TTextureSlot::Swiatlo);  // the glow
  for (const auto& c : caterpillars) DrawCaterpillarEyes(*c);
  TextureOff();
  glPopAttrib();
}
