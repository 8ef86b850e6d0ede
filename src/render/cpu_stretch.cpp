#include "render/cpu_stretch.h"

#include <algorithm>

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

// Twice as wide, the same sampling with its weights known: each target pixel's centre falls a
// quarter of a source pixel from one, the outermost ones clamped to the edge.
void DoubleRow(const std::uint32_t* source, std::int32_t sourceWidth, std::uint32_t* target) {
  target[0] = source[0];
  for (std::int32_t i = 0; i + 1 < sourceWidth; ++i) {
    target[2 * i + 1] = Blend(source[i], source[i + 1], 64);
    target[2 * i + 2] = Blend(source[i], source[i + 1], 192);
  }
  target[2 * sourceWidth - 1] = source[sourceWidth - 1];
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
    std::uint32_t* first = out(2 * i + 1);
    std::uint32_t* second = out(2 * i + 2);
    for (std::size_t x = 0; x < width; ++x) {
      first[x] = Blend(upper[x], lower[x], 64);
      second[x] = Blend(upper[x], lower[x], 192);
    }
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
      for (std::size_t x = 0; x < width; ++x) out[x] = Blend(upper[x], lower[x], s.Weight);
    }
  }
}
