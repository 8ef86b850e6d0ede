// The world's sine, cosine and arc tangent against MPFR's true values: within an ulp over the
// range the world uses and in every binade of the doubles, inside their ranges, and exact where
// the C standard says what they give. bench/world's trig_accuracy runs the same measure longer.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "trig_reference.h"
#include "world/world_math.h"

namespace {

constexpr TTrigFunction AllThree[] = {TTrigFunction::Sin, TTrigFunction::Cos, TTrigFunction::Atan};

void ExpectWithinAnUlp(TTrigFunction f, const std::vector<double>& xs, const char* where) {
  const TWorstCase worst = WorstOver(f, xs);
  EXPECT_LT(worst.Ulps, 1.0) << TrigFunctionName(f) << " over " << where << ": "
                             << worst.Ulps << " ulp at " << std::hexfloat << worst.Argument;
  EXPECT_FALSE(worst.OutOfRange) << TrigFunctionName(f) << " over " << where;
}

// The doubles nearest to whole multiples of pi/2, and their neighbours: where the reduction has
// the least left over and loses most if it is short of bits.
std::vector<double> NearQuarterTurns() {
  std::vector<double> xs = {0x1.6ac5b262ca1ffp+849, -0x1.6ac5b262ca1ffp+849,  // nearest of all
                            0x1.921fb54442d18p+0, 0x1.921fb54442d18p+1, 0x1.2d97c7f3321d2p+2};
  for (double k = 1; k < 0x1p40; k = k * 1.37 + 1) {
    const double x = k * 0x1.921fb54442d18p+0;
    for (int step = -2; step <= 2; ++step)
      xs.push_back(std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) + step));
  }
  return xs;
}

}  // namespace

// Angles in radians (headings, pulses) and the phases counters drive, up to a tick counter's
// whole range divided as the world divides it.
TEST(WorldTrig, WithinAnUlpOverTheWorldsArguments) {
  for (TTrigFunction f : {TTrigFunction::Sin, TTrigFunction::Cos}) {
    ExpectWithinAnUlp(f, EvenArguments(16, 150000, 1), "[-16, 16]");
    ExpectWithinAnUlp(f, EvenArguments(0x1p28, 30000, 2), "[-2^28, 2^28]");
    ExpectWithinAnUlp(f, NearQuarterTurns(), "near multiples of pi/2");
  }
  // Ratios of one distance to another.
  ExpectWithinAnUlp(TTrigFunction::Atan, EvenArguments(64, 150000, 3), "[-64, 64]");
  ExpectWithinAnUlp(TTrigFunction::Atan, EvenArguments(1, 50000, 4), "[-1, 1]");
}

TEST(WorldTrig, WithinAnUlpInEveryBinade) {
  for (TTrigFunction f : AllThree) ExpectWithinAnUlp(f, EveryBinade(12, 5), "every binade");
}

TEST(WorldTrig, SpecialValuesAsTheCStandardGivesThem) {
  constexpr double HalfPi = 0x1.921fb54442d18p+0;
  const auto same = [](double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  };
  struct TCase {
    double X, Sin, Cos, Atan;
  };
  const TCase cases[] = {
      {0.0, 0.0, 1.0, 0.0},
      {-0.0, -0.0, 1.0, -0.0},
      {0x1p-1074, 0x1p-1074, 1.0, 0x1p-1074},
      {-0x1p-1030, -0x1p-1030, 1.0, -0x1p-1030},
      {INFINITY, NAN, NAN, HalfPi},
      {-INFINITY, NAN, NAN, -HalfPi},
      {NAN, NAN, NAN, NAN},
      {0x1.fffffffffffffp+1023, WorldSin(0x1.fffffffffffffp+1023), WorldCos(0x1.fffffffffffffp+1023),
       HalfPi},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.X);
    EXPECT_TRUE(same(WorldSin(c.X), c.Sin) || (std::isnan(c.Sin) && std::isnan(WorldSin(c.X))));
    EXPECT_TRUE(same(WorldCos(c.X), c.Cos) || (std::isnan(c.Cos) && std::isnan(WorldCos(c.X))));
    EXPECT_TRUE(same(WorldAtan(c.X), c.Atan) ||
                (std::isnan(c.Atan) && std::isnan(WorldAtan(c.X))));
  }
  // Odd and even: the sign of the argument only mirrors the result.
  for (double x : EveryBinade(2, 7)) {
    if (!std::isfinite(x)) continue;
    EXPECT_TRUE(same(WorldSin(-x), -WorldSin(x))) << x;
    EXPECT_TRUE(same(WorldCos(-x), WorldCos(x))) << x;
    EXPECT_TRUE(same(WorldAtan(-x), -WorldAtan(x))) << x;
  }
}
