#include "render/detail_level.h"

#include <cmath>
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
  const double w = Depth[0] * x + Depth[1] * y + Depth[2] * z + Depth[3];
  const double nearest = w - std::fabs(radius);
  if (nearest <= 0) return std::numeric_limits<double>::infinity();
  return std::fabs(radius) * PixelsPerUnitAtDepthOne / nearest;
}

int BodySphereSides(double pixelRadius) {
  if (pixelRadius >= 0) {
    for (const TBodySphereStep& step : BodySphereSteps) {
      if (pixelRadius >= step.FromPixels) return step.Sides;
    }
  }
  return FinestBodySphereSides;
}
