#include "render/jellyfish_drawing.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "render/detail_level.h"
#include "render/materials.h"
#include "render/model_transform.h"
#include "render/quadric_geometry.h"
#include "render/render_state.h"
#include "render/texture_loader.h"
#include "render/vertex_batch.h"
#include "render/view_volume.h"

namespace {

constexpr int SpindleShininess = 100;
constexpr int BellShininess = 110;
constexpr TVector4f White{1, 1, 1, 1};

void SetSpindleMaterial(const TRobak& j) { SetMaterial(j.Colour, SpindleShininess); }

void SetBellMaterial(const TRobak& j) { SetMaterialSpecular(j.Colour, White, BellShininess); }

void DrawSpindle(const TRobak& j) {
  SetSpindleMaterial(j);
  const GLfloat s = static_cast<GLfloat>(j.Size);
  glScalef(s, s, s);
  TextureOn(TTextureSlot::Waz);
  glCallList(Renderer.Objects.ConeList);
  TextureOff();
}

// The bell breathes between wide and short and narrow and long, in step with the pulse that
// drives its thrust and its hair roots.
struct TBellShape {
  GLfloat Across, Along;
};

TBellShape BellShape(const TRobak& j) {
  const double g = std::fabs(std::cos(j.Pulse / 34.0)) * 0.5;
  return {static_cast<GLfloat>((0.8 - g) * j.Size), static_cast<GLfloat>((g + 0.3) * 3 * j.Size)};
}

void DrawBell(const TRobak& j) {
  SetBellMaterial(j);
  const TBellShape shape = BellShape(j);
  glScalef(shape.Across, shape.Across, shape.Along);
  glCallList(Renderer.Objects.BellList);
}

// The spindle's double cone reaches sqrt(2) from its centre, the bell's rim (radius 2 at z = 1)
// sqrt(4 across^2 + along^2); turning about the centre moves neither distance.
bool BodyInView(const TRobak& j) {
  double reach = std::fabs(j.Size) * 1.4142135623730951;
  if (j.Kind == TJellyfishKind::Bell) {
    const TBellShape shape = BellShape(j);
    reach = std::sqrt(4.0 * shape.Across * shape.Across + double(shape.Along) * shape.Along);
  }
  return SphereInView(j.X, j.Y, j.Z, reach);
}

// The box around every hair point as drawn (shifted by -1), widened by the tubes' radius.
bool HairsInView(const TRobak& j) {
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool any = false;
  for (const TWlos& hair : j.Hairs) {
    for (const TWlosPoint& p : hair.Points) {
      const double v[3] = {p.X - 1, p.Y - 1, p.Z - 1};
      for (int a = 0; a < 3; ++a) {
        lo[a] = any ? std::min(lo[a], v[a]) : v[a];
        hi[a] = any ? std::max(hi[a], v[a]) : v[a];
      }
      any = true;
    }
  }
  if (!any) return false;
  const double dx = hi[0] - lo[0], dy = hi[1] - lo[1], dz = hi[2] - lo[2];
  const double reach = std::sqrt(dx * dx + dy * dy + dz * dz) / 2 + HairTubeRadius;
  return SphereInView((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2, reach);
}

// gluCylinder(Quadric, 0.2, 0.2, 1, 3, 1). A tube of equal radii has normals that do not depend
// on its length, so this tube stretched along z is the very geometry GLU makes for any length.
const TQuadricShape& UnitHairTube() {
  static const TQuadricShape tube = CylinderGeometry(HairTubeRadius, HairTubeRadius, 1.0, 3, 1);
  return tube;
}

// A thin three-sided tube from point p back to the point before it, everything shifted by -1.
// GLU draws nothing for a tube of length 0, and neither does this.
void AddHairLink(TVertexBatch& batch, const TWlosPoint& p, const TWlosPoint& before) {
  const double dx = p.X - before.X, dy = p.Y - before.Y, dz = p.Z - before.Z;
  const double length = SafeSqrt(dx * dx + dy * dy + dz * dz);
  if (!(length > 0)) return;
  double yaw = 0, pitch = 0;
  AnglesBetween(MakeVector4(p.X, p.Y, p.Z), MakeVector4(before.X, before.Y, before.Z), yaw, pitch);
  TModelTransform place;
  place.Translate(static_cast<GLfloat>(p.X - 1), static_cast<GLfloat>(p.Y - 1),
                  static_cast<GLfloat>(p.Z - 1));
  place.Rotate(static_cast<GLfloat>(yaw), 0, -1, 0);
  place.Rotate(static_cast<GLfloat>(pitch), 1, 0, 0);
  place.Scale(1, 1, static_cast<GLfloat>(length));
  batch.Add(UnitHairTube(), place);
}

// The body in its own frame: placed, turned, and scaled by DrawSpindle or DrawBell.
void DrawBody(const TRobak& j) {
  glPushMatrix();
  glTranslatef(static_cast<GLfloat>(j.X), static_cast<GLfloat>(j.Y), static_cast<GLfloat>(j.Z));
  glRotatef(static_cast<GLfloat>(j.Yaw), 0, -1, 0);
  glRotatef(static_cast<GLfloat>(j.Pitch), 1, 0, 0);
  if (j.Kind == TJellyfishKind::Spindle) {
    DrawSpindle(j);
  } else {
    DrawBell(j);
  }
  glPopMatrix();
}

// How large this frame's hairs show, for their points as the world holds them (everything
// large until the first frame).
TDetailLevel& HairDetail() {
  static TDetailLevel detail;
  return detail;
}

// Hairs hang in world coordinates, drawn with the bell's material and no texture, all of one
// jellyfish's links in one batch, link after link as they were drawn one by one; where a hair
// shows thin and nearly straight, several links at a time.
void DrawHairs(const TRobak& j) {
  static TVertexBatch batch;
  batch.Clear();
  for (const TWlos& hair : j.Hairs) {
    const std::vector<TWlosPoint>& points = hair.Points;
    for (std::size_t k = 0; k + 1 < points.size();) {
      const std::size_t joined = HairLinksJoined(HairDetail(), points, k);
      AddHairLink(batch, points[k + joined], points[k]);
      k += joined;
    }
  }
  batch.Draw();
}

}  // namespace

void DrawJellyfish(const TRobak& j, bool everything) {
  const bool body = everything || BodyInView(j);
  const bool hairs = !j.Hairs.empty() && (everything || HairsInView(j));
  if (body) {
    DrawBody(j);
  } else if (hairs) {
    // Out of view the body still hands its material to the hairs.
    if (j.Kind == TJellyfishKind::Spindle)
      SetSpindleMaterial(j);
    else
      SetBellMaterial(j);
  }
  if (hairs) DrawHairs(j);
}

void DrawJellyfishes(const TJellyfishList& jellyfish) {
  // Hairs are drawn shifted by -1 on each axis.
  HairDetail() = TDetailLevel::Current().Moved(-1, -1, -1);
  gluQuadricTexture(Renderer.Objects.Quadric, GL_TRUE);
  gluQuadricOrientation(Renderer.Objects.Quadric, GLU_OUTSIDE);
  glEnable(GL_BLEND);  // with the start-up blend function: alpha over what lies behind
  for (std::size_t i = 0; i < jellyfish.size(); ++i) {
    DrawJellyfish(*jellyfish[i], i + 1 == jellyfish.size());
  }
  glDisable(GL_BLEND);
}
