// How a caterpillar's body moves: every segment advances by its velocity and turns back at the
// walls; the head steers, and each segment behind it trails the one before. A surging
// caterpillar sheds bubbles.

#include <cmath>

#include "world/caterpillar.h"
#include "world/caterpillar_steps.h"
#include "world/particles.h"
#include "world/random.h"
#include "world/world_instance.h"

namespace {

// A head outside the box is turned back on that axis; its position is not clamped.
void BounceVelocity(double pos, double& vel, std::int32_t half) {
  if (pos > half) vel = -std::fabs(vel);
  if (pos < -half) vel = std::fabs(vel);
}

// Angles are averaged on a shifted scale with no shortest-way handling, so a heading crossing
// 0/360 swings the trailing segments round the long way.
double TrailAngle(double own, double previous) {
  return ((own + 360) * 3 + (previous + 360)) / 4;
}

void WrapAngle(double& a, bool down) {
  if (down) {
    if (a >= 360) a -= 360;
  } else if (a < 0) {
    a += 360;
  }
}

}  // namespace

void TrailSegment(TWazSegment& s, const TWazSegment& prev) {
  s.X = (3 * s.X + prev.X) / 4;
  s.Y = (3 * s.Y + prev.Y) / 4;
  s.Z = (3 * s.Z + prev.Z) / 4;
  s.Pitch = TrailAngle(s.Pitch, prev.Pitch);
  s.Yaw = TrailAngle(s.Yaw, prev.Yaw);
  WrapAngle(s.Pitch, true);
  WrapAngle(s.Yaw, true);
  WrapAngle(s.Pitch, false);
  WrapAngle(s.Yaw, false);
  s.Colour.x = static_cast<float>((10.0 * s.Colour.x + prev.Colour.x) / 11);
  s.Colour.y = static_cast<float>((10.0 * s.Colour.y + prev.Colour.y) / 11);
  s.Colour.z = static_cast<float>((10.0 * s.Colour.z + prev.Colour.z) / 11);
}

void UpdateBody(TWaz& c) {
  const std::size_t n = c.Segments.size();
  bool surging = false;  // only the head moves by itself, so its speed is fixed once it steered
  for (std::size_t i = 0; i < n; ++i) {
    TWazSegment& s = c.Segments[i];
    s.X += s.VX;
    s.Y += s.VY;
    s.Z += s.VZ;
    BounceVelocity(s.X, s.VX, World.WorldHalfX);
    BounceVelocity(s.Y, s.VY, World.WorldHalfY);
    BounceVelocity(s.Z, s.VZ, World.WorldHalfZ);

    if (i == 0) {
      SteerHead(c, s);
      surging = SafeSqrt(s.VX * s.VX + s.VY * s.VY + s.VZ * s.VZ) > 2.5;
    } else {
      TrailSegment(s, c.Segments[i - 1]);
    }

    if (c.DyingCounter == 0 && s.Colour.w != 1.0f)
      s.Colour.w = static_cast<float>(RunningAverage(60, s.Colour.w, 1));

    // A surging caterpillar sheds bubbles along its whole body.
    if (surging && RandInt(50) == 0)
      EmitParticle(BubbleColour, TParticleKind::Bubble, s.X, s.Y, s.Z,
                   RandExt() * 3 + 0.7);
  }
}
