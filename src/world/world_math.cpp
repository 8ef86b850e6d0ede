#include "world/world_math.h"

#include <cfloat>
#include <cmath>

#include "world/exact_arithmetic.h"
#include "world/quarter_turns.h"

// The world's numbers must come out the same on every machine: these functions use only + - * /
// on doubles, each rounded on its own. A target that keeps intermediate results in extra
// precision cannot give that; the build turns multiply-add contraction off (-ffp-contract=off)
// and never uses -ffast-math, whose reassociation would undo the two-double tricks.
static_assert(FLT_EVAL_METHOD == 0, "the world needs double arithmetic rounded to double");
#ifdef __FAST_MATH__
#error "the world's maths must not be built with -ffast-math"
#endif

namespace {

// Below this, sin x rounds to x and cos x to 1.
constexpr double Tiny = 0x1p-27;
constexpr double QuarterPi = 0x1.921fb54442d18p-1;  // needs no reduction up to here

// sin on |y| <= about pi/4, y = Hi + Lo. The Taylor series to y^17 leaves less than 2^-62 of y
// out; Lo adds its first-order share, Lo * cos(Hi).
double SinKernel(TDoubleDouble y) {
  const double z = y.Hi * y.Hi;
  const double series =
      z * (-1.0 / 6 +
           z * (1.0 / 120 +
                z * (-1.0 / 5040 +
                     z * (1.0 / 362880 +
                          z * (-1.0 / 39916800 +
                               z * (1.0 / 6227020800 +
                                    z * (-1.0 / 1307674368000 + z * (1.0 / 355687428096000))))))));
  return y.Hi + (y.Hi * series + y.Lo * (1 - 0.5 * z));
}

// cos on |y| <= about pi/4. 1 - y^2/2 is formed exactly, so that only the small terms round
// before the last addition; the series runs to y^16.
double CosKernel(TDoubleDouble y) {
  const TDoubleDouble z = TwoProduct(y.Hi, y.Hi);
  const double half = 0.5 * z.Hi;
  const double w = 1 - half;
  const double wError = (1 - w) - half;  // exact: 1 - w is
  const double series =
      z.Hi * z.Hi *
      (1.0 / 24 +
       z.Hi * (-1.0 / 720 +
               z.Hi * (1.0 / 40320 +
                       z.Hi * (-1.0 / 3628800 +
                               z.Hi * (1.0 / 479001600 +
                                       z.Hi * (-1.0 / 87178291200 + z.Hi * (1.0 / 20922789888000)))))));
  return w + (wError + ((series - 0.5 * z.Lo) - y.Hi * y.Lo));
}

}  // namespace

double WorldSin(double x) {
  if (!std::isfinite(x)) return x - x;  // NaN stays NaN; sin of an infinity is NaN
  if (std::fabs(x) < Tiny) return x;
  if (std::fabs(x) <= QuarterPi) return SinKernel({x, 0});
  const TQuarterTurns q = ReduceQuarterTurns(x);
  switch (q.Quadrant) {
    case 0: return SinKernel(q.Rest);
    case 1: return CosKernel(q.Rest);
    case 2: return -SinKernel(q.Rest);
    default: return -CosKernel(q.Rest);
  }
}

double WorldCos(double x) {
  if (!std::isfinite(x)) return x - x;
  if (std::fabs(x) < Tiny) return 1;
  if (std::fabs(x) <= QuarterPi) return CosKernel({x, 0});
  const TQuarterTurns q = ReduceQuarterTurns(x);
  switch (q.Quadrant) {
    case 0: return CosKernel(q.Rest);
    case 1: return -SinKernel(q.Rest);
    case 2: return -CosKernel(q.Rest);
    default: return SinKernel(q.Rest);
  }
}
