/*
 * Turns the offset between two points into yaw and pitch, and steps an angle toward a target.
 * AnglesBetween gets both results from HeadingDeg, and TurnToward compares angles through
 * RoundHalfEven.
 */
#include "world/vector_math.h"
#include "world/world_math.h"

#include <cmath>

std::int64_t RoundHalfEven(double v) {
  const double r = std::nearbyint(v);
  // The bounds lie just inside the 64-bit range, so the cast below is defined.
  if (!(r > -9.2e18 && r < 9.2e18)) return 0;  // also catches NaN
  return static_cast<std::int64_t>(r);
}

TVector4f MakeVector4(double x, double y, double z) {
  return TVector4f{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), 0.0f};
}

void Normalize(TVector4f& v) {
  double len = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
  if (len == 0) len = 1;
  v.x = static_cast<float>(v.x / len);
  v.y = static_cast<float>(v.y / len);
  v.z = static_cast<float>(v.z / len);
}

TVector4f NormalOf(const TVector4f& a, const TVector4f& b) {
  TVector4f c;
  c.x = static_cast<float>(double(a.y) * b.z - double(b.y) * a.z);
  c.y = static_cast<float>(double(a.z) * b.x - double(b.z) * a.x);
  c.z = static_cast<float>(double(a.x) * b.y - double(b.x) * a.y);
  Normalize(c);
  return c;
}

double HeadingDeg(double a, double b) {
  constexpr double HalfPi = 1.5707963267948966;
  if (a > 0) return (WorldAtan(b / a) + HalfPi) / DegToRad;
  if (a < 0) return (WorldAtan(b / a) + 3 * HalfPi) / DegToRad;
  return b > 0 ? 180.0 : 0.0;
}

// Pitch is the elevation of a seen from b: level gives 90 - 90 = 0, straight above 90 - 0 = 90,
// straight below 90 - 180 = -90.
void AnglesBetween(const TVector4f& a, const TVector4f& b, double& yaw, double& pitch) {
  yaw = HeadingDeg(double(a.x) - b.x, double(a.z) - b.z);
  const double dx = double(b.x) - a.x;
  const double dz = double(b.z) - a.z;
  const double h = SafeSqrt(dx * dx + dz * dz);
  pitch = 90.0 - HeadingDeg(h, double(b.y) - a.y);
}

void TurnToward(double& angle, double target, double step) {
  if (angle != target) {
    // Whole degrees in 0..359 for angles in 0..360. From 350 to 10 the gap is 340, so the short
    // way is up; a gap that changes sides after the step means the target was reached or passed.
    const auto gap = [&] { return (RoundHalfEven(angle - target) + 360) % 360; };
    if (gap() > 180) {
      angle += 2 * step;
      if (gap() <= 180) angle = target;
    } else {
      angle -= 2 * step;
      if (gap() > 180) angle = target;
    }
  }
  if (angle >= 360)
    angle -= 360;
  else if (angle < 0)
    angle += 360;
}
