// The world's sine, cosine and arc tangent are glibc's on every build: the reproduction that
// other builds take must give glibc's bits for every argument.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "world/glibc_trig.h"

namespace {

// Arguments like the world's (angles in radians up to thousands, ratios of any size) and the
// edges of every branch: tiny, huge, zero, infinite, not a number.
std::vector<double> SampleArguments() {
  std::vector<double> xs = {0.0, -0.0, 1e-300, -1e-300, 0x1p-27, 0x1p-26, 0.126, 0.855469,
                            2.426265, 105414350.0, 1e300, -1e300, INFINITY, -INFINITY, NAN,
                            1.0 / 16, 1.0, 16.0, 5.805e15};
  std::uint64_t s = 0x9E3779B97F4A7C15ull;
  auto next = [&] { s ^= s << 13, s ^= s >> 7, s ^= s << 17; return s; };
  auto uniform = [&] { return static_cast<double>(next() >> 11) * 0x1.0p-53; };
  for (int i = 0; i < 300000; ++i) {
    switch (i % 5) {
      case 0: xs.push_back((uniform() - 0.5) * 8); break;
      case 1: xs.push_back((uniform() - 0.5) * 20000); break;
      case 2: xs.push_back(std::ldexp(uniform() + 0.5, static_cast<int>(next() % 100) - 50)); break;
      case 3: xs.push_back((uniform() - 0.5) * 1e10); break;
      default: {
        const std::uint64_t bits = next();
        double x;
        std::memcpy(&x, &bits, 8);
        xs.push_back(x);
      }
    }
  }
  return xs;
}

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

struct Misses {
  int sin = 0, cos = 0, atan = 0;
  int Total() const { return sin + cos + atan; }
};

template <typename Sin, typename Cos, typename Atan>
Misses CountMisses(const std::vector<double>& xs, Sin sin, Cos cos, Atan atan) {
  Misses m;
  for (double x : xs) {
    volatile double v = x;  // the system library's call, not a folded constant
    m.sin += !SameBits(sin(x), std::sin(v));
    m.cos += !SameBits(cos(x), std::cos(v));
    m.atan += !SameBits(atan(x), std::atan(v));
  }
  return m;
}

}  // namespace

#ifdef __GLIBC__
// glibc takes its fused build on a processor with FMA and AVX2 unless told otherwise
// (GLIBC_TUNABLES, as the test run without them does); whichever it took, one of ours must match
// it bit for bit, and it must be the one GlibcSin takes when glibc was left to choose.
TEST(GlibcTrig, ReproducesTheSystemLibraryBitForBit) {
  const std::vector<double> xs = SampleArguments();
  const Misses plain =
      CountMisses(xs, glibc_trig_plain::Sin, glibc_trig_plain::Cos, glibc_trig_plain::Atan);
  Misses fused{-1, -1, -1};
  if (GlibcTrigFused())
    fused = CountMisses(xs, glibc_trig_fused::Sin, glibc_trig_fused::Cos, glibc_trig_fused::Atan);
  const bool plainMatches = plain.Total() == 0;
  const bool fusedMatches = fused.Total() == 0;
  EXPECT_TRUE(plainMatches || fusedMatches)
      << "plain build misses sin " << plain.sin << ", cos " << plain.cos << ", atan " << plain.atan
      << "; fused build misses sin " << fused.sin << ", cos " << fused.cos << ", atan "
      << fused.atan;
  if (std::getenv("GLIBC_TUNABLES") == nullptr) {
    const Misses chosen = CountMisses(xs, GlibcSin, GlibcCos, GlibcAtan);
    EXPECT_EQ(chosen.Total(), 0) << "GlibcSin, GlibcCos and GlibcAtan take the other build";
  }
  // The two builds do differ now and then, so the sample can tell which one glibc took.
  if (GlibcTrigFused()) {
    EXPECT_GT(plainMatches ? fused.Total() : plain.Total(), 0);
  }
}
#endif
