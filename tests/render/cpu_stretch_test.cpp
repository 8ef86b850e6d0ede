#include "render/cpu_stretch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::uint32_t Grey(std::uint32_t level) { return level * 0x01010101u; }

std::vector<std::uint32_t> Stretched(const std::vector<std::uint32_t>& source, int sw, int sh,
                                     int tw, int th, bool flip) {
  std::vector<std::uint32_t> target(static_cast<std::size_t>(tw * th), 0xDEADBEEFu), cache;
  StretchBilinear({source.data(), sw, sh, sw}, {target.data(), tw, th, tw}, flip, cache);
  return target;
}

TEST(CpuStretch, EndsLandOnEndsAndRampsStayStraight) {
  // A ramp from 0 to 252 over four columns (steps of 84), stretched to 2x and to odd sizes:
  // the target's first and last columns are the source's, and between them every channel
  // rises linearly within a rounding step, on all four channels alike.
  const std::vector<std::uint32_t> ramp = {Grey(0), Grey(84), Grey(168), Grey(252),
                                           Grey(0), Grey(84), Grey(168), Grey(252)};
  for (int width : {8, 7, 13, 4}) {
    SCOPED_TRACE(width);
    const std::vector<std::uint32_t> out = Stretched(ramp, 4, 2, width, 3, false);
    for (int y = 0; y < 3; ++y) {
      const std::uint32_t* row = &out[static_cast<std::size_t>(y * width)];
      EXPECT_EQ(row[0], Grey(0));
      EXPECT_EQ(row[width - 1], Grey(252));
      for (int x = 0; x < width; ++x) {
        const double expected = 252.0 * x / (width - 1);
        for (int channel = 0; channel < 4; ++channel) {
          EXPECT_NEAR(static_cast<double>((row[x] >> (8 * channel)) & 255), expected, 1.0)
              << "x " << x << " channel " << channel;
        }
      }
    }
  }
}

TEST(CpuStretch, DoubleSizeSamplesAQuarterPixelFromEachSourcePixel) {
  // Exactly twice the size in both directions (the smallest render scale) takes its own path:
  // pixel centres a quarter of a source pixel from the source's, the outermost clamped. Rows
  // ramp from 0 to 252, columns too, so both directions are checked on the same pixels.
  const int levels[4] = {0, 84, 168, 252};
  std::vector<std::uint32_t> source(16);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      source[static_cast<std::size_t>(y * 4 + x)] =
          static_cast<std::uint32_t>(levels[x]) | static_cast<std::uint32_t>(levels[y]) << 16;
    }
  }
  const int doubled[8] = {0, 21, 63, 105, 147, 189, 231, 252};
  const std::vector<std::uint32_t> out = Stretched(source, 4, 4, 8, 8, true);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t pixel = out[static_cast<std::size_t>(y * 8 + x)];
      EXPECT_NEAR(static_cast<int>(pixel & 255), doubled[x], 1) << x << "," << y;
      EXPECT_NEAR(static_cast<int>((pixel >> 16) & 255), doubled[7 - y], 1) << x << "," << y;
      EXPECT_EQ(pixel & 0xFF00FF00u, 0u);
    }
  }
}

TEST(CpuStretch, RowsFlipAndChannelsDoNotMix) {
  // Two rows of saturated colours: flipped, the bottom source row is the target's top; no
  // channel bleeds into its neighbour (the packed arithmetic's carries).
  const std::vector<std::uint32_t> source = {0x00FF00FFu, 0x00FF00FFu, 0xFF00FF00u, 0xFF00FF00u};
  const std::vector<std::uint32_t> out = Stretched(source, 2, 2, 3, 5, true);
  EXPECT_EQ(out[0], 0xFF00FF00u);   // top left: the source's second row
  EXPECT_EQ(out[14], 0x00FF00FFu);  // bottom right: its first
  const std::uint32_t middle = out[7];
  for (int channel = 0; channel < 4; ++channel) {
    EXPECT_NEAR(static_cast<double>((middle >> (8 * channel)) & 255), 127.5, 1.0) << channel;
  }
}

TEST(CpuStretch, OnePixelSourceFillsTheTarget) {
  const std::vector<std::uint32_t> out = Stretched({0x12345678u}, 1, 1, 4, 3, true);
  for (std::uint32_t pixel : out) EXPECT_EQ(pixel, 0x12345678u);
}

}  // namespace
