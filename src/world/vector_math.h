#pragma once
// Small vector and angle routines shared by everything that moves in the water. Angles are in
// degrees everywhere outside these routines; heading 0 points along -z and 90 along +x.

#include <cmath>
#include <cstdint>

// Four single-precision floats: a point, a direction or an RGBA colour.
struct TVector4f {
  float x = 0, y = 0, z = 0, w = 0;
};

// Three single-precision floats: the camera's view axes and billboard axes.
struct TVector3f {
  float x = 0, y = 0, z = 0;
};

inline constexpr double DegToRad = 0.017453292519943295;  // pi/180

// Nearest integer, halves to even (the default floating-point rounding). Non-finite or
// out-of-range values give 0 rather than undefined behaviour.
std::int64_t RoundHalfEven(double v);

TVector4f MakeVector4(double x, double y, double z);

// Scales x, y, z to unit length; a zero vector stays zero; w is untouched.
void Normalize(TVector4f& v);

// Unit vector along a x b (x, y, z only).
TVector4f NormalOf(const TVector4f& a, const TVector4f& b);

// 0 for exactly 0, else the square root. Callers pass sums of squares.
inline double SafeSqrt(double x) { return x == 0 ? 0.0 : std::sqrt(x); }

// Counters that run for as long as the screensaver does (about 414 days to the top at 60 ticks a
// second) step over the top to the lowest value instead of overflowing, which C++ leaves
// undefined for signed numbers. Below the top this is a plain + 1.
inline void CountUp(std::int32_t& counter) {
  counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
}

// Compass heading in degrees of the plane direction (a = dx, b = dz), in 0..360.
double HeadingDeg(double a, double b);

// Yaw and pitch (degrees) of the direction from b toward a.
void AnglesBetween(const TVector4f& a, const TVector4f& b, double& yaw, double& pitch);

// (n*old + new)/(n + 1): the one easing step of the world.
inline double RunningAverage(std::int32_t n, double oldValue, double newValue) {
  return (n * oldValue + newValue) / static_cast<double>(n + 1);
}

// Turns angle toward target by 2*step degrees without overshooting, then wraps once into 0..360.
void TurnToward(double& angle, double target, double step);
