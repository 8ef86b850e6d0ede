/*
 * Turns the size a shape covers on the window into a choice of coarser geometry. Current takes one
 * snapshot of GL's matrices and viewport, and the later measurements read only that, so it has to
 * be taken again when the camera, projection or viewport changes. Sphere steps and hair joining
 * both fall back to full detail when a measurement is infinite or not a number.
 */
#include "render/detail_level.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "render/clip_matrix.h"

TDetailLevel TDetailLevel::Current() {
  TDetailLevel level;
  GLdouble m[16];
  CurrentClipMatrix(m);
  for (int c = 0; c < 4; ++c) level.Depth[c] = m[c * 4 + 3];
  GLdouble p[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Clip y over w runs -1..1 across the viewport's height; p[5] is the projection's y scale.
  level.PixelsPerUnitAtDepthOne = std::fabs(p[5]) * viewport[3] / 2;
  return level;
}

double TDetailLevel::PixelRadius(double x, double y, double z, double radius) const {
  // With 500 pixels per unit at depth one, w = 101 and radius 1, the nearest depth is 100 and the
  // result 5 pixels.
  const double w = Depth[0] * x + Depth[1] * y + Depth[2] * z + Depth[3];
  const double nearest = w - std::fabs(radius);
  if (nearest <= 0) return std::numeric_limits<double>::infinity();
  return std::fabs(radius) * PixelsPerUnitAtDepthOne / nearest;
}

std::size_t BodySphereStep(double pixelRadius) {
  if (pixelRadius >= 0) {
    for (std::size_t k = 0; k < std::size(BodySphereSteps); ++k) {
      if (pixelRadius >= BodySphereSteps[k].FromPixels) return k;
    }
  }
  return 0;
}

TDetailLevel TDetailLevel::Moved(double x, double y, double z) const {
  TDetailLevel moved = *this;
  // Depth is linear in the point, so a shift changes only the constant term.
  moved.Depth[3] += Depth[0] * x + Depth[1] * y + Depth[2] * z;
  return moved;
}

namespace {

// Whether `middle`, a point of a hair between `from` and `to`, lets the links between them be
// drawn as one tube.
bool MayJoinOver(const TDetailLevel& detail, const TWlosPoint& from, const TWlosPoint& middle,
                 const TWlosPoint& to) {
  // Negated so that a figure that is not a number also refuses the join.
  if (!(detail.PixelRadius(middle.X, middle.Y, middle.Z, HairTubeRadius) < HairThinBelowPixels))
    return false;
  // The middle point's distance from the chord between the outer two.
  const double cx = to.X - from.X, cy = to.Y - from.Y, cz = to.Z - from.Z;
  const double mx = middle.X - from.X, my = middle.Y - from.Y, mz = middle.Z - from.Z;
  const double chord2 = cx * cx + cy * cy + cz * cz;
  // Coinciding ends give no axis to measure from, and would divide by zero below.
  if (!(chord2 > 0)) return false;
  const double t = std::clamp((mx * cx + my * cy + mz * cz) / chord2, 0.0, 1.0);
  const double dx = mx - t * cx, dy = my - t * cy, dz = mz - t * cz;
  const double bend = std::sqrt(dx * dx + dy * dy + dz * dz);
  return detail.PixelRadius(middle.X, middle.Y, middle.Z, bend) < HairBendBelowPixels;
}

}  // namespace

std::size_t HairLinksJoined(const TDetailLevel& detail, const std::vector<TWlosPoint>& points,
                            std::size_t first) {
  std::size_t joined = 1;
  while (joined < MostHairLinksJoined && first + joined + 1 < points.size()) {
    const TWlosPoint& to = points[first + joined + 1];
    bool straight = true;
    // Each longer reach changes the chord, so points accepted earlier are tested again.
    for (std::size_t m = first + 1; straight && m <= first + joined; ++m) {
      straight = MayJoinOver(detail, points[first], points[m], to);
    }
    if (!straight) break;
    ++joined;
  }
  return joined;
}
