/*
 * Measures the world's trigonometric functions against high-precision values and makes the
 * arguments to measure them on. WorstOver evaluates each argument through WorldTrig, has UlpError
 * compare the result with MPFR's, and keeps the largest error. The argument makers share one small
 * generator whose state is their by-value seed, so equal seeds give equal lists.
 */
#include "trig_reference.h"

#include <mpfr.h>

#include <cmath>
#include <cstring>

#include "world/world_math.h"

namespace {

// Far more than an ulp needs: the true value is rounded once, to 160 bits.
constexpr mpfr_prec_t ReferenceBits = 160;

// A state of zero would stay zero for ever, so seeds must be non-zero.
std::uint64_t NextRandom(std::uint64_t& s) {  // xorshift64*: fixed and small
  s ^= s >> 12, s ^= s << 25, s ^= s >> 27;
  return s * 0x2545F4914F6CDD1Dull;
}

// The top 53 bits fit a double exactly, which gives a value in [0, 1).
double Uniform(std::uint64_t& s) { return static_cast<double>(NextRandom(s) >> 11) * 0x1p-53; }

}  // namespace

const char* TrigFunctionName(TTrigFunction f) {
  switch (f) {
    case TTrigFunction::Sin: return "sin";
    case TTrigFunction::Cos: return "cos";
    default: return "atan";
  }
}

double WorldTrig(TTrigFunction f, double x) {
  switch (f) {
    case TTrigFunction::Sin: return WorldSin(x);
    case TTrigFunction::Cos: return WorldCos(x);
    default: return WorldAtan(x);
  }
}

double UlpError(TTrigFunction f, double x, double got) {
  mpfr_t arg, truth, diff;
  mpfr_init2(arg, 53);
  mpfr_init2(truth, ReferenceBits);
  mpfr_init2(diff, ReferenceBits + 64);
  mpfr_set_d(arg, x, MPFR_RNDN);
  switch (f) {
    case TTrigFunction::Sin: mpfr_sin(truth, arg, MPFR_RNDN); break;
    case TTrigFunction::Cos: mpfr_cos(truth, arg, MPFR_RNDN); break;
    default: mpfr_atan(truth, arg, MPFR_RNDN); break;
  }
  double ulps;
  if (!std::isfinite(got)) {
    // Zero has no exponent to take an ulp from, so here only a result of zero counts as right.
    ulps = INFINITY;
  } else if (mpfr_zero_p(truth)) {
    ulps = got == 0 ? 0 : INFINITY;
  } else {
    // The true value lies in [2^(e-1), 2^e); a double there has 53 bits, down to 2^-1074.
    const long e = mpfr_get_exp(truth);
    // For a true value of 1, e is 1 and the ulp is 2^-52; the bound of -1074 serves subnormals.
    const long ulpExponent = std::max(e - 53, -1074L);
    mpfr_sub_d(diff, truth, got, MPFR_RNDN);
    mpfr_abs(diff, diff, MPFR_RNDN);
    mpfr_mul_2si(diff, diff, -ulpExponent, MPFR_RNDN);
    // Rounding up keeps the conversion from understating the error.
    ulps = mpfr_get_d(diff, MPFR_RNDU);
  }
  mpfr_clears(arg, truth, diff, static_cast<mpfr_ptr>(nullptr));
  return ulps;
}

TWorstCase WorstOver(TTrigFunction f, const std::vector<double>& xs) {
  TWorstCase worst;
  constexpr double HalfPiAbove = 0x1.921fb54442d18p+0;  // pi/2 rounded to nearest, just below it
  for (double x : xs) {
    const double got = WorldTrig(f, x);
    const double limit = f == TTrigFunction::Atan ? HalfPiAbove : 1.0;
    if (std::fabs(got) > limit) worst.OutOfRange = true;
    const double ulps = UlpError(f, x, got);
    // The negated test also lets a NaN error through. OutOfRange is handed on because the
    // assignment replaces the whole struct.
    if (!(ulps <= worst.Ulps)) worst = {ulps, x, worst.OutOfRange};
  }
  return worst;
}

std::vector<double> EvenArguments(double limit, int count, std::uint64_t seed) {
  std::vector<double> xs;
  xs.reserve(count);
  for (int i = 0; i < count; ++i) xs.push_back((2 * Uniform(seed) - 1) * limit);
  return xs;
}

std::vector<double> EveryBinade(int perBinade, std::uint64_t seed) {
  std::vector<double> xs;
  // Biased exponents 0 (subnormals) to 2046 (the largest finite binade).
  for (std::uint64_t exponent = 0; exponent <= 2046; ++exponent) {
    for (int i = 0; i < perBinade; ++i) {
      const std::uint64_t mantissa = NextRandom(seed) >> 12;
      // Odd i are negative, so getting both signs takes a perBinade of at least 2.
      const std::uint64_t sign = static_cast<std::uint64_t>(i & 1) << 63;
      const std::uint64_t bits = sign | exponent << 52 | mantissa;
      double x;
      std::memcpy(&x, &bits, sizeof x);
      xs.push_back(x);
    }
  }
  return xs;
}
