#include "render/billboard_footprint.h"

#include <cmath>

#include "render/clip_matrix.h"

TBillboardFootprint TBillboardFootprint::Current() {
  TBillboardFootprint result;
  CurrentClipMatrix(result.M);
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  result.HalfWidth = viewport[2] / 2.0;
  result.HalfHeight = viewport[3] / 2.0;
  return result;
}

TBillboardFootprint::TWindowPosition TBillboardFootprint::Place(const float position[3]) const {
  double clip[4];
  for (int r = 0; r < 4; ++r) {
    clip[r] = M[r] * position[0] + M[4 + r] * position[1] + M[8 + r] * position[2] + M[12 + r];
  }
  TWindowPosition out;
  out.InFront = clip[3] > 0;
  if (!out.InFront) return out;
  out.X = HalfWidth * clip[0] / clip[3];
  out.Y = HalfHeight * clip[1] / clip[3];
  return out;
}

double TBillboardFootprint::ShorterSide(const TBillboardCorner corners[4]) const {
  // Corners 0 to 1 run along the square's right axis, 0 to 3 along its up axis.
  const TWindowPosition a = Place(corners[0].Position);
  const TWindowPosition b = Place(corners[1].Position);
  const TWindowPosition d = Place(corners[3].Position);
  if (!a.InFront || !b.InFront || !d.InFront) return 0;
  const double across = std::hypot(b.X - a.X, b.Y - a.Y);
  const double up = std::hypot(d.X - a.X, d.Y - a.Y);
  const double side = std::fmin(across, up);
  return std::isfinite(side) ? side : 0;
}

bool SamplesOnlyTheLargestLevel(double side, int pictureSize) {
  // GL's level of detail is log2(texels per pixel); with GL_*_MIPMAP_NEAREST the largest level
  // serves every level of detail up to 1/2, that is down to 1/sqrt(2) = 0.707 pixels a texel.
  constexpr double PixelsPerTexel = 0.75;
  return pictureSize > 0 && side >= PixelsPerTexel * pictureSize;
}
