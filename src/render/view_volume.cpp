#include "render/view_volume.h"

#include <GL/gl.h>

#include <cmath>

#include "render/clip_matrix.h"
#include "render/render_state.h"

namespace {

// Rounding in the matrices and in the rasteriser's clipping is far below this; the margin only
// keeps a sphere that grazes a plane on the drawn side.
constexpr double Margin = 0.5;

}  // namespace

void CaptureViewVolume() {
  GLdouble m[16];
  CurrentClipMatrix(m);
  // A point is inside when -w <= x, y, z <= w in clip space: each plane is row 3 plus or minus
  // row 0, 1 or 2 of the combined matrix.
  TViewVolume& volume = Renderer.Volume;
  for (int i = 0; i < 6; ++i) {
    const int row = i / 2;
    const double sign = i % 2 == 0 ? 1 : -1;
    TPlane& plane = volume.Planes[i];
    plane.A = m[3] + sign * m[row];
    plane.B = m[7] + sign * m[4 + row];
    plane.C = m[11] + sign * m[8 + row];
    plane.D = m[15] + sign * m[12 + row];
    const double length = std::sqrt(plane.A * plane.A + plane.B * plane.B + plane.C * plane.C);
    if (length > 0) {
      plane.A /= length;
      plane.B /= length;
      plane.C /= length;
      plane.D /= length;
    } else {
      plane = TPlane{};  // a degenerate view: this plane keeps everything
    }
  }
  volume.Captured = true;
}

bool SphereInView(double x, double y, double z, double radius) {
  const TViewVolume& volume = Renderer.Volume;
  if (!Renderer.Switches.Culling || !volume.Captured) return true;
  // A sphere with a broken centre or size is drawn, so no fault hides a creature.
  if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(radius)))
    return true;
  for (const TPlane& plane : volume.Planes) {
    if (plane.A * x + plane.B * y + plane.C * z + plane.D < -(radius + Margin)) return false;
  }
  return true;
}

void SetViewCulling(bool on) { Renderer.Switches.Culling = on; }

bool ViewCullingOn() { return Renderer.Switches.Culling; }
