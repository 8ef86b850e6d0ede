#include <algorithm>
#include <cmath>
#include <iterator>

#include "world/exact_arithmetic.h"
#include "world/world_math.h"

// atan x = atan c + atan((x - c) / (1 + x c)) for a tangent c near x taken from a table of the
// angles k pi/64, so that the second arc tangent is of at most tan(pi/128) and a short series
// gives it; past tan(63 pi/128) it is pi/2 - atan(1/x). The quotient is carried in two doubles,
// and only the last addition rounds anything of the result's size: under an ulp everywhere.
// The same rules as in world_math.cpp keep it the same on every machine.

namespace {

struct TAtanStep {
  double Tangent;       // tan(k pi/64), rounded to a double
  TDoubleDouble Angle;  // atan(Tangent), radians
  double UpperEdge;     // tan((k + 1/2) pi/64): larger arguments take the next step
};

constexpr TAtanStep AtanSteps[] = {
    {0x0p+0, {0x0p+0, 0x0p+0}, 0x1.92346247a91fp-6},
    {0x1.927278a3b1162p-5, {0x1.921fb54442d18p-5, 0x1.0cfd9fb9692d4p-59}, 0x1.2e239ccff3831p-4},
    {0x1.936bb8c5b2da2p-4, {0x1.921fb54442d18p-4, -0x1.a6a92370f06b7p-60}, 0x1.f93183a8db9e9p-4},
    {0x1.2fcac73a6064p-3, {0x1.2d97c7f3321d2p-3, 0x1.022642da0ba65p-59}, 0x1.635c990ce0d36p-3},
    {0x1.975f5e0553158p-3, {0x1.921fb54442d18p-3, 0x1.f93470dfef04ap-58}, 0x1.cbe4ceb4b4cf2p-3},
    {0x1.007fa758626aep-2, {0x1.f6a7a2955385ep-3, 0x1.b017e2a8d9129p-61}, 0x1.1b6103d3597e9p-2},
    {0x1.36a08355c63dcp-2, {0x1.2d97c7f3321d2p-2, 0x1.ab73d134ce998p-56}, 0x1.5248ae1701b17p-2},
    {0x1.6e649f7d78649p-2, {0x1.5fdbbe9bba775p-2, 0x1.4013ddde46922p-58}, 0x1.8b00196b3d022p-2},
    {0x1.a827999fcef32p-2, {0x1.921fb54442d18p-2, 0x1.c398861b78b55p-59}, 0x1.c5e87185e67b6p-2},
    {0x1.e450e0d273e7ap-2, {0x1.c463abeccb2bbp-2, 0x1.b8cc97fdf13c5p-59}, 0x1.01b819b5a7cf7p-1},
    {0x1.11ab7190834ecp-1, {0x1.f6a7a2955385fp-2, 0x1.502d27c7987c2p-58}, 0x1.220b5ef047825p-1},
    {0x1.32e1889047ffdp-1, {0x1.1475cc9eedf01p-1, -0x1.d4ee605cf8163p-57}, 0x1.44386db9ce5dbp-1},
    {0x1.561b82ab7f99p-1, {0x1.2d97c7f3321d2p-1, -0x1.8f57cafebcf16p-58}, 0x1.6897514751db6p-1},
    {0x1.7bb99ed2990cfp-1, {0x1.46b9c347764a4p-1, -0x1.dbf2b4991eap-61}, 0x1.8f9197bf85eebp-1},
    {0x1.a43002ae4285p-1, {0x1.5fdbbe9bba775p-1, 0x1.756cab91ebae2p-55}, 0x1.b9a77c18c1af2p-1},
    {0x1.d00cbc7384d2ep-1, {0x1.78fdb9effea47p-1, -0x1.6475dcf58b5bdp-55}, 0x1.e776eafc91706p-1},
    {0x1p+0, {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55}, 0x1.0ce29d0883c99p+0},
    {0x1.1a73d55278c4bp+0, {0x1.ab41b09886fe9p-1, 0x1.bf3fc4acd808cp-55}, 0x1.28c66fdaf8f09p+0},
    {0x1.37efd8d87607ep+0, {0x1.c463abeccb2bbp-1, 0x1.8c8af69547e5ep-55}, 0x1.48089f8bf42ccp+0},
    {0x1.592d11142fa55p+0, {0x1.dd85a7410f58dp-1, -0x1.312380e926c3ep-55}, 0x1.6b7df862652p+0},
    {0x1.7f218e25a7461p+0, {0x1.f6a7a2955385ep-1, 0x1.34dfa5661a3cbp-56}, 0x1.9444a7462122ap+0},
    {0x1.ab1c35d8a74eap+0, {0x1.07e4cef4cbd98p+0, -0x1.4d6f5018fa16p-57}, 0x1.c3e738086bc0fp+0},
    {0x1.def13b73c1406p+0, {0x1.1475cc9eedf01p+0, -0x1.5c0c8981e68dfp-54}, 0x1.fc95abad6cf4ap+0},
    {0x1.0ea21d716fbf7p+1, {0x1.2106ca4910069p+0, 0x1.85556a5859ac2p-54}, 0x1.20c36c6a7f38ep+1},
    {0x1.3504f333f9de6p+1, {0x1.2d97c7f3321d2p+0, 0x1.fc774dbe287ap-56}, 0x1.4bd3d87fe065p+1},
    {0x1.65bc6cc825147p+1, {0x1.3a28c59d5433bp+0, -0x1.7c664b36e2c25p-57}, 0x1.837626d70fdb8p+1},
    {0x1.a5f59e90600ddp+1, {0x1.46b9c347764a4p+0, -0x1.eb08d130d92fep-55}, 0x1.ce885653127e7p+1},
    {0x1.ff01305ecd8dcp+1, {0x1.534ac0f19860cp+0, 0x1.f9e464faa605ep-54}, 0x1.1d0143e71565fp+2},
    {0x1.41bfee2424771p+2, {0x1.5fdbbe9bba775p+0, 0x1.e3cdb040ef2b3p-55}, 0x1.70d751908c1b1p+2},
    {0x1.af73f4ca3310fp+2, {0x1.6c6cbc45dc8dep+0, 0x1.26fa52561ae39p-58}, 0x1.0372fb36b87e2p+3},
    {0x1.44e6c595afdccp+3, {0x1.78fdb9effea47p+0, -0x1.0f05e34745b3ep-54}, 0x1.b1d03c03d2f7fp+3},
    {0x1.45affed201b55p+4, {0x1.858eb79a20bbp+0, -0x1.ee2d0eb1eed11p-54}, 0x1.45e2455e4aaa7p+5},
};

constexpr TDoubleDouble HalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr double Tiny = 0x1p-27;  // below it, atan x rounds to x
constexpr double Huge = 0x1p60;   // above it, to pi/2

// (atan t - t) / t for |t| <= tan(pi/128): the series to t^11 leaves out less than 2^-66 of t.
double AtanSeriesTail(double t) {
  const double z = t * t;
  return z * (-1.0 / 3 + z * (1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11)))));
}

// atan of 0 <= a <= Huge.
double AtanOfMagnitude(double a) {
  const TAtanStep* step =
      std::upper_bound(std::begin(AtanSteps), std::end(AtanSteps), a,
                       [](double v, const TAtanStep& s) { return v < s.UpperEdge; });
  // The first step whose upper edge lies above a is the one whose angle is nearest.
  if (step == std::begin(AtanSteps)) return a + a * AtanSeriesTail(a);

  TDoubleDouble base;  // the angle taken off
  double q, qLo;       // what is left, its tangent as q + qLo
  if (step == std::end(AtanSteps)) {
    // pi/2 - atan(1/a).
    base = HalfPi;
    q = -1 / a;
    const TDoubleDouble u = TwoProduct(q, a);  // about -1
    qLo = -((1 + u.Hi) + u.Lo) / a;
  } else {
    base = step->Angle;
    const double c = step->Tangent;
    const TDoubleDouble n = TwoSum(a, -c);
    const TDoubleDouble p = TwoProduct(a, c);
    const TDoubleDouble one = TwoSum(1, p.Hi);
    const double dLo = one.Lo + p.Lo;
    const double d = one.Hi;
    q = n.Hi / d;
    const TDoubleDouble u = TwoProduct(q, d);  // about n.Hi
    qLo = (((n.Hi - u.Hi) - u.Lo) + n.Lo - q * dLo) / d;
  }
  const TDoubleDouble s = TwoSum(base.Hi, q);
  return s.Hi + (s.Lo + (base.Lo + (qLo + q * AtanSeriesTail(q))));
}

}  // namespace

double WorldAtan(double x) {
  if (std::isnan(x)) return x + x;
  const double a = std::fabs(x);
  if (a < Tiny) return x;
  const double r = a > Huge ? HalfPi.Hi : AtanOfMagnitude(a);
  return x < 0 ? -r : r;
}
