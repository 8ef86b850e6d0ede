// How a caterpillar's head steers: a jitter and a pull toward the target, then either a surging
// chase toward a partner or prey or a roaming speed limit, and a slowly drifting colour.

#include <cmath>

#include "world/caterpillar.h"
#include "world/caterpillar_steps.h"
#include "world/jellyfish.h"
#include "world/random.h"
#include "world/world_math.h"
#include "world/world_instance.h"

namespace {

void PullToward(double pos, double target, double& vel) {
  if (pos > target) vel -= 0.05;
  if (pos < target) vel += 0.05;
}

// While following or hunting the head surges in pulses and turns toward its goal.
void ChaseWithHead(TWaz& c, TWazSegment& head) {
  double px, py, pz;
  if (c.Mode == TCaterpillarMode::Following) {
    const TWazSegment& ph = c.Partner->Segments[0];
    px = ph.X, py = ph.Y, pz = ph.Z;
  } else {
    px = c.Prey->X, py = c.Prey->Y, pz = c.Prey->Z;
  }
  const double wave = 0.5 * WorldSin(World.FrameCounter / (head.Radius / 4 + 8)) + 0.5;
  const double d = Distance(head.X, head.Y, head.Z, px, py, pz);
  if (d < 35)
    c.JawAngle = RunningAverage(4, c.JawAngle, 85);
  else if (d < 80)
    c.JawAngle = RunningAverage(15, c.JawAngle, 10);
  else
    c.JawAngle = wave * 50 + 20;

  const double s = c.MaxSpeed * wave + 1;
  double h = HeadingDeg(head.VX, head.VZ);
  const double hT = HeadingDeg(px - head.X, pz - head.Z);
  double p = HeadingDeg(SafeSqrt(head.VX * head.VX + head.VZ * head.VZ), head.VY);
  const double dx = px - head.X, dz = pz - head.Z;
  const double pT = HeadingDeg(SafeSqrt(dx * dx + dz * dz), py - head.Y);
  TurnToward(h, hT, 1);
  TurnToward(p, pT, 5);
  head.VX = WorldSin(h * DegToRad) * s;
  head.VZ = -WorldCos(h * DegToRad) * s;
  head.VY = -WorldCos(p * DegToRad) * s;
}

// A roaming head keeps a speed between MaxSpeed/6 and MaxSpeed once it moves.
void LimitRoamingSpeed(TWaz& c, TWazSegment& head, double speed) {
  c.JawAngle = RunningAverage(40, c.JawAngle, 40);
  double wanted = 0;
  if (speed > 0 && speed > c.MaxSpeed)
    wanted = c.MaxSpeed;
  else if (speed > 0 && speed < c.MaxSpeed / 6)
    wanted = c.MaxSpeed / 6;
  else
    return;
  head.VX = head.VX / speed * wanted;
  head.VY = head.VY / speed * wanted;
  head.VZ = head.VZ / speed * wanted;
}

float DriftChannel(float colour) {
  double v = colour + (RandExt() - 0.5) * 0.06;
  if (v < 0) v = 0;
  if (v > 1) v = 1;
  return static_cast<float>(v);
}

float SpecularOf(float colour) {
  double v = 3.0 * colour;
  if (v < 0) v = 0;
  if (v > 1) v = 1;
  return static_cast<float>(v);
}

}  // namespace

void SteerHead(TWaz& c, TWazSegment& head) {
  head.VX += (RandExt() - 0.5) * 0.05;
  head.VY += (RandExt() - 0.5) * 0.05;
  head.VZ += (RandExt() - 0.5) * 0.05;
  PullToward(head.X, c.TargetX, head.VX);
  PullToward(head.Y, c.TargetY, head.VY);
  PullToward(head.Z, c.TargetZ, head.VZ);

  // Orientation comes from the velocity before a chase replaces it: the drawn head lags a tick.
  AnglesBetween(MakeVector4(head.X, head.Y, head.Z),
                MakeVector4(head.X + head.VX, head.Y + head.VY, head.Z + head.VZ), head.Yaw,
                head.Pitch);
  const double speed = SafeSqrt(head.VX * head.VX + head.VY * head.VY + head.VZ * head.VZ);
  if (c.Mode != TCaterpillarMode::Roaming)
    ChaseWithHead(c, head);
  else
    LimitRoamingSpeed(c, head, speed);

  head.Colour.x = DriftChannel(head.Colour.x);
  head.Specular.x = SpecularOf(head.Colour.x);
  head.Colour.y = DriftChannel(head.Colour.y);
  head.Specular.y = SpecularOf(head.Colour.y);
  head.Colour.z = DriftChannel(head.Colour.z);
  head.Specular.z = SpecularOf(head.Colour.z);
}
