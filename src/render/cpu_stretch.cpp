#include "render/cpu_stretch.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint32_t EvenChannels = 0x00FF00FFu;

// A half in each of the two channels a word's even (or odd) lanes hold.
constexpr std::uint32_t HalfInEachLane = 0x00800080u;

// a + (b - a) * weight / 256 for each channel, rounded to the nearest, two channels at a time in
// one 32-bit word. Rounded down, the two passes of a stretch would darken every pixel by about a
// level, which costs a smooth sea nearly 2 dB against the full-size frame.
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t even =
      (((a & EvenChannels) * keep + (b & EvenChannels) * weight + HalfInEachLane) >> 8) &
      EvenChannels;
  const std::uint32_t odd =
      (((a >> 8) & EvenChannels) * keep + ((b >> 8) & EvenChannels) * weight + HalfInEachLane) &
      ~EvenChannels;
  return even | odd;
}

struct TSample {
  std::int32_t Index;    // the first of the two source pixels
  std::uint32_t Weight;  // of the second, 0..256
};

// Where each of `targetSize` pixels samples `sourceSize` pixels: at the point of the source its
// centre covers, clamped between the source's outermost centres.
std::vector<TSample> Samples(std::int32_t sourceSize, std::int32_t targetSize) {
  std::vector<TSample> samples(static_cast<std::size_t>(targetSize));
  const std::int64_t last = static_cast<std::int64_t>(sourceSize - 1) * 256;
  for (std::int32_t i = 0; i < targetSize; ++i) {
    // (i + 1/2) * source / target - 1/2, in 256ths of a source pixel.
    const std::int64_t covered = (2 * static_cast<std::int64_t>(i) + 1) * sourceSize * 256 /
                                     (2 * static_cast<std::int64_t>(targetSize)) -
                                 128;
    const std::int64_t at = std::clamp<std::int64_t>(covered, 0, last);
    std::int32_t index = static_cast<std::int32_t>(at >> 8);
    std::uint32_t weight = static_cast<std::uint32_t>(at & 255);
    if (index >= sourceSize - 1) {  // the last pixel, or a source one pixel wide
      index = std::max(sourceSize - 2, 0);
      weight = sourceSize > 1 ? 256 : 0;
    }
    samples[static_cast<std::size_t>(i)] = {index, weight};
  }
  return samples;
}

void StretchRow(const std::uint32_t* source, std::int32_t sourceWidth,
                const std::vector<TSample>& columns, std::uint32_t* target) {
  const std::size_t count = columns.size();
  if (sourceWidth == 1) {
    std::fill(target, target + count, source[0]);
    return;
  }
  for (std::size_t x = 0; x < count; ++x) {
    const TSample s = columns[x];
    target[x] = Blend(source[s.Index], source[s.Index + 1], s.Weight);
  }
}

// At twice the size every blend is a quarter of the way from one pixel to the next: with weight
// 64, (192a + 64b + 128) / 256 comes to (3a + b + 2) / 4 exactly, rounded down, and with 192 to
// (a + 3b + 2) / 4. Where the processor has SSE2 (every x86-64 one), four pixels' sixteen
// channels are blended at once, with the same result to the bit.
#if defined(__SSE2__)
constexpr std::size_t PixelsPerVector = 4;

// The two quarter blends of the pixels in `a` and `b`, sixteen 8-bit channels each: the one
// nearer a in `nearA`, the one nearer b in `nearB`.
inline void QuarterBlends(__m128i a, __m128i b, __m128i& nearA, __m128i& nearB) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i two = _mm_set1_epi16(2);
  const __m128i aLow = _mm_unpacklo_epi8(a, zero), aHigh = _mm_unpackhi_epi8(a, zero);
  const __m128i bLow = _mm_unpacklo_epi8(b, zero), bHigh = _mm_unpackhi_epi8(b, zero);
  // a + b + 2 once, then the nearer pixel twice more.
  const __m128i sumLow = _mm_add_epi16(_mm_add_epi16(aLow, bLow), two);
  const __m128i sumHigh = _mm_add_epi16(_mm_add_epi16(aHigh, bHigh), two);
  const auto quarter = [](__m128i sum, __m128i twice) {
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_add_epi16(twice, twice)), 2);
  };
  nearA = _mm_packus_epi16(quarter(sumLow, aLow), quarter(sumHigh, aHigh));
  nearB = _mm_packus_epi16(quarter(sumLow, bLow), quarter(sumHigh, bHigh));
}

inline __m128i Load(const std::uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(std::uint32_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
#endif

// Twice as wide, the same sampling with its weights known: each target pixel's centre falls a
// quarter of a source pixel from one, the outermost ones clamped to the edge.
void DoubleRow(const std::uint32_t* source, std::int32_t sourceWidth, std::uint32_t* target) {
  target[0] = source[0];
  std::int32_t i = 0;
#if defined(__SSE2__)
  for (; i + static_cast<std::int32_t>(PixelsPerVector) < sourceWidth;
       i += static_cast<std::int32_t>(PixelsPerVector)) {
    __m128i nearLeft, nearRight;
    QuarterBlends(Load(source + i), Load(source + i + 1), nearLeft, nearRight);
    // Each pair of neighbours gives two target pixels in a row: interleave them.
    Store(target + 2 * i + 1, _mm_unpacklo_epi32(nearLeft, nearRight));
    Store(target + 2 * i + 5, _mm_unpackhi_epi32(nearLeft, nearRight));
  }
#endif
  for (; i + 1 < sourceWidth; ++i) {
    target[2 * i + 1] = Blend(source[i], source[i + 1], 64);
    target[2 * i + 2] = Blend(source[i], source[i + 1], 192);
  }
  target[2 * sourceWidth - 1] = source[sourceWidth - 1];
}

// One target row between two stretched source rows, `weight` 256ths of the way from `upper`.
void BlendRow(const std::uint32_t* upper, const std::uint32_t* lower, std::size_t width,
              std::uint32_t weight, std::uint32_t* out) {
  std::size_t x = 0;
#if defined(__SSE2__)
  // In 16-bit lanes: a * (256 - w) + b * w + 128 is at most 255 * 256 + 128, so it never
  // overflows, and its top byte is Blend's result.
  const __m128i zero = _mm_setzero_si128();
  const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - weight));
  const __m128i take = _mm_set1_epi16(static_cast<short>(weight));
  const __m128i half = _mm_set1_epi16(128);
  const auto blend = [&](__m128i a, __m128i b) {
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, take)), half), 8);
  };
  for (; x + PixelsPerVector <= width; x += PixelsPerVector) {
    const __m128i a = Load(upper + x), b = Load(lower + x);
    Store(out + x, _mm_packus_epi16(blend(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)),
                                    blend(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero))));
  }
#endif
  for (; x < width; ++x) out[x] = Blend(upper[x], lower[x], weight);
}

// The two target rows between two doubled source rows: a quarter and three quarters of the way.
void BlendRowPair(const std::uint32_t* upper, const std::uint32_t* lower, std::size_t width,
                  std::uint32_t* first, std::uint32_t* second) {
  std::size_t x = 0;
#if defined(__SSE2__)
  for (; x + PixelsPerVector <= width; x += PixelsPerVector) {
    __m128i nearUpper, nearLower;
    QuarterBlends(Load(upper + x), Load(lower + x), nearUpper, nearLower);
    Store(first + x, nearUpper);
    Store(second + x, nearLower);
  }
#endif
  for (; x < width; ++x) {
    first[x] = Blend(upper[x], lower[x], 64);
    second[x] = Blend(upper[x], lower[x], 192);
  }
}

// The same in both directions: each source row is doubled once, each pair of neighbouring
// doubled rows gives two target rows.
void StretchDouble(const TConstPixelPlane& source, const TPixelPlane& target, bool flipRows,
                   std::vector<std::uint32_t>& rowCache) {
  const std::size_t width = static_cast<std::size_t>(target.Width);
  rowCache.resize(2 * width);
  std::uint32_t* upper = rowCache.data();
  std::uint32_t* lower = rowCache.data() + width;
  const auto out = [&](std::int32_t y) {
    const std::int32_t targetY = flipRows ? target.Height - 1 - y : y;
    return target.Pixels + static_cast<std::ptrdiff_t>(targetY) * target.Stride;
  };
  const auto sourceRow = [&source](std::int32_t y) {
    return source.Pixels + static_cast<std::ptrdiff_t>(y) * source.Stride;
  };
  DoubleRow(sourceRow(0), source.Width, upper);
  std::copy(upper, upper + width, out(0));
  for (std::int32_t i = 0; i + 1 < source.Height; ++i) {
    DoubleRow(sourceRow(i + 1), source.Width, lower);
    BlendRowPair(upper, lower, width, out(2 * i + 1), out(2 * i + 2));
    std::swap(upper, lower);
  }
  std::copy(upper, upper + width, out(target.Height - 1));
}

}  // namespace

void StretchBilinear(const TConstPixelPlane& source, const TPixelPlane& target, bool flipRows,
                     std::vector<std::uint32_t>& rowCache) {
  if (source.Width <= 0 || source.Height <= 0 || target.Width <= 0 || target.Height <= 0) return;
  if (target.Width == 2 * source.Width && target.Height == 2 * source.Height) {
    StretchDouble(source, target, flipRows, rowCache);
    return;
  }
  const std::vector<TSample> columns = Samples(source.Width, target.Width);
  const std::vector<TSample> rows = Samples(source.Height, target.Height);
  const std::size_t width = static_cast<std::size_t>(target.Width);
  rowCache.resize(2 * width);
  // The two source rows last stretched across, kept while the target's rows fall between them.
  std::uint32_t* upper = rowCache.data();
  std::uint32_t* lower = rowCache.data() + width;
  std::int32_t cachedUpper = -1, cachedLower = -1;
  const auto sourceRow = [&source](std::int32_t y) {
    return source.Pixels + static_cast<std::ptrdiff_t>(y) * source.Stride;
  };
  const std::int32_t lastSourceRow = source.Height - 1;
  for (std::int32_t y = 0; y < target.Height; ++y) {
    const TSample s = rows[static_cast<std::size_t>(y)];
    const std::int32_t first = s.Index, second = std::min(s.Index + 1, lastSourceRow);
    if (first == cachedLower) {  // moving on by one row: the lower row becomes the upper
      std::swap(upper, lower);
      cachedUpper = cachedLower;
      cachedLower = -1;
    }
    if (cachedUpper != first) {
      StretchRow(sourceRow(first), source.Width, columns, upper);
      cachedUpper = first;
    }
    if (cachedLower != second) {
      StretchRow(sourceRow(second), source.Width, columns, lower);
      cachedLower = second;
    }
    const std::int32_t targetY = flipRows ? target.Height - 1 - y : y;
    std::uint32_t* out = target.Pixels + static_cast<std::ptrdiff_t>(targetY) * target.Stride;
    if (s.Weight == 0) {
      std::copy(upper, upper + width, out);
    } else if (s.Weight == 256) {
      std::copy(lower, lower + width, out);
    } else {
      BlendRow(upper, lower, width, s.Weight, out);
    }
  }
}
