#include "world/quarter_turns.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

constexpr double InvHalfPi = 0x1.45f306dc9c883p-1;  // 2/pi

// pi/2 cut into pieces: the first three have 33 significant bits each, so that n times any of
// them is exact for n below 2^20; the fourth is the next 53 bits, rounded.
constexpr double HalfPi1 = 0x1.921fb544p+0;
constexpr double HalfPi2 = 0x1.0b4611a6p-34;
constexpr double HalfPi3 = 0x1.3198a2ep-69;
constexpr double HalfPi4 = 0x1.b839a252049c1p-104;
constexpr double MediumLimit = 0x1p20;  // below it, |n| < 2^20

constexpr TDoubleDouble HalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};

// 2/pi in binary, 32 bits a word, from the first bit after the point: enough for the largest
// double's product to be known to about 190 bits past its point.
constexpr std::uint32_t TwoOverPiBits[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB,
    0xDEBBC561, 0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E,
    0xE88235F5, 0x2EBB4484, 0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B,
    0xBDF9283B, 0x1FF897FF, 0xDE05980F, 0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7,
    0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B, 0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1,
    0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D,
};

// Below 2^20 (Cody and Waite): n quarter turns taken off in pieces, each product exact, the
// differences carried in two doubles.
TQuarterTurns ReduceMedium(double x) {
  constexpr double Shifter = 0x1.8p52;  // adding it rounds to a whole number, halves to even
  const double n = (x * InvHalfPi + Shifter) - Shifter;
  const double r = x - n * HalfPi1;  // exact: r and x are within a factor of two
  const TDoubleDouble a = TwoSum(r, -(n * HalfPi2));
  const TDoubleDouble b = TwoSum(a.Hi, -(n * HalfPi3));
  const double lo = (a.Lo + b.Lo) - n * HalfPi4;
  return {static_cast<int>(static_cast<std::int64_t>(n) & 3), TwoSum(b.Hi, lo)};
}

// A big number's limbs, 32 bits each, least significant first.
constexpr int ProductWords = 7;  // words of 2/pi multiplied in
constexpr int ProductLimbs = ProductWords + 2;

// Bits pos .. pos+63 of the product; bits below the lowest limb read as zero.
std::uint64_t BitsAt(const std::uint32_t (&limbs)[ProductLimbs], int pos) {
  const int first = pos >= 0 ? pos / 32 : -((31 - pos) / 32);
  const int shift = pos - 32 * first;
  const auto limb = [&](int i) -> std::uint64_t {
    return i >= 0 && i < ProductLimbs ? limbs[i] : 0;
  };
  const std::uint64_t low = limb(first) | limb(first + 1) << 32;
  const std::uint64_t high = limb(first + 2);
  return shift == 0 ? low : (low >> shift) | (high << (64 - shift));
}

// From 2^20 up (Payne and Hanek): |x| = m * 2^e with a 53-bit whole m; |x| * 2/pi modulo 4 is
// m times the bits of 2/pi that can still reach the last two whole bits, done in whole numbers.
TQuarterTurns ReduceLarge(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1075;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;

  // Word i of 2/pi is worth 2^(e - 32(i+1)) per unit of m: multiples of 4 while that is 4 or more.
  const int firstWord = e >= 2 ? (e - 2) / 32 : 0;
  std::uint32_t product[ProductLimbs] = {};
  const std::uint32_t mHalves[2] = {static_cast<std::uint32_t>(m),
                                    static_cast<std::uint32_t>(m >> 32)};
  for (int h = 0; h < 2; ++h) {
    std::uint64_t carry = 0;
    for (int j = 0; j < ProductWords; ++j) {
      const std::uint64_t word = TwoOverPiBits[firstWord + ProductWords - 1 - j];
      const std::uint64_t t = word * mHalves[h] + product[j + h] + carry;
      product[j + h] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    for (int j = ProductWords + h; j < ProductLimbs; ++j) {
      const std::uint64_t t = product[j] + carry;
      product[j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
  }

  // The product's point sits this many bits up from its lowest bit.
  const int point = 32 * (firstWord + ProductWords) - e;
  int quadrant = static_cast<int>(BitsAt(product, point) & 3);
  std::uint64_t f[3] = {BitsAt(product, point - 64), BitsAt(product, point - 128),
                        BitsAt(product, point - 192)};  // the fraction, most significant first

  // A fraction of a half or more is a negative rest from the next quarter turn.
  const bool negative = (f[0] >> 63) != 0;
  if (negative) {
    quadrant = (quadrant + 1) & 3;
    std::uint64_t carry = 1;
    for (int i = 2; i >= 0; --i) {
      f[i] = ~f[i] + carry;
      carry = carry && f[i] == 0;
    }
  }

  // Bring the leading one to the top; the fraction is never zero (no double is a multiple of
  // pi/2), and no double comes nearer than about 2^-62 of one.
  int scale = 0;
  while (f[0] == 0 && scale < 192) {
    f[0] = f[1], f[1] = f[2], f[2] = 0;
    scale += 64;
  }
  if (f[0] == 0) return {quadrant, {}};
  const int lead = std::countl_zero(f[0]);
  if (lead > 0) {
    f[0] = f[0] << lead | f[1] >> (64 - lead);
    f[1] = f[1] << lead | f[2] >> (64 - lead);
    scale += lead;
  }
  const double fHi = std::ldexp(static_cast<double>(f[0] >> 11), -53 - scale);
  const double fLo = std::ldexp(static_cast<double>(f[0] & 0x7FF), -64 - scale) +
                     std::ldexp(static_cast<double>(f[1] >> 11), -117 - scale);

  // The rest in radians: the fraction of a quarter turn times pi/2.
  const TDoubleDouble p = TwoProduct(fHi, HalfPi.Hi);
  TDoubleDouble rest = FastTwoSum(p.Hi, p.Lo + (fHi * HalfPi.Lo + fLo * HalfPi.Hi));
  if (negative) rest = {-rest.Hi, -rest.Lo};
  return {quadrant, rest};
}

}  // namespace

TQuarterTurns ReduceQuarterTurns(double x) {
  if (std::fabs(x) < MediumLimit) return ReduceMedium(x);
  TQuarterTurns q = ReduceLarge(std::fabs(x));
  if (x < 0) q = {(4 - q.Quadrant) & 3, {-q.Rest.Hi, -q.Rest.Lo}};
  return q;
}
