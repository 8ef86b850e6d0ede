#include "render/cpu_stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

struct TStretchCase {
  int SourceWidth, SourceHeight, TargetWidth, TargetHeight;
};

// Twice the size (the smallest render scale, a path of its own), the other scales' proportions,
// odd sizes both ways, the same size, smaller, and a source one pixel wide or high.
const TStretchCase Cases[] = {{4, 3, 8, 6}, {5, 5, 8, 8}, {7, 7, 8, 8}, {4, 2, 7, 5}, {4, 4, 13, 9},
                              {5, 3, 5, 3}, {8, 6, 5, 4}, {1, 3, 4, 6}, {3, 1, 6, 2}, {1, 1, 4, 3}};

std::uint32_t Channel(std::uint32_t pixel, int channel) { return (pixel >> (8 * channel)) & 255; }

std::vector<std::uint32_t> Stretched(const std::vector<std::uint32_t>& source,
                                     const TStretchCase& c, bool flip) {
  std::vector<std::uint32_t> target(static_cast<std::size_t>(c.TargetWidth * c.TargetHeight),
                                    0xDEADBEEFu),
      scratch;
  StretchBilinear({source.data(), c.SourceWidth, c.SourceHeight, c.SourceWidth},
                  {target.data(), c.TargetWidth, c.TargetHeight, c.TargetWidth}, flip, scratch);
  return target;
}

// Where a target pixel's centre falls on the source, in source pixels: the point it covers,
// brought between the source's outermost centres.
double SourcePoint(int target, int sourceSize, int targetSize) {
  return std::clamp((target + 0.5) * sourceSize / targetSize - 0.5, 0.0, sourceSize - 1.0);
}

TEST(CpuStretch, EachPixelSamplesThePointItCoversAndTheEdgesAreTheSources) {
  // A ramp across the columns in one channel and down the rows in another (steps of 30): every
  // target pixel holds the ramp's value at the point of the source its centre covers, rounded
  // to the nearest (within the 256ths the weights are kept in); stretched up, the outer half
  // pixel of each side holds the edge pixel's value exactly.
  for (const TStretchCase& c : Cases) {
    SCOPED_TRACE(testing::Message() << c.SourceWidth << "x" << c.SourceHeight << " to "
                                    << c.TargetWidth << "x" << c.TargetHeight);
    std::vector<std::uint32_t> source(static_cast<std::size_t>(c.SourceWidth * c.SourceHeight));
    for (int y = 0; y < c.SourceHeight; ++y) {
      for (int x = 0; x < c.SourceWidth; ++x) {
        source[static_cast<std::size_t>(y * c.SourceWidth + x)] =
            static_cast<std::uint32_t>(30 * x) | static_cast<std::uint32_t>(30 * y) << 16;
      }
    }
    for (bool flip : {false, true}) {
      const std::vector<std::uint32_t> out = Stretched(source, c, flip);
      for (int y = 0; y < c.TargetHeight; ++y) {
        const int sourceRowOrder = flip ? c.TargetHeight - 1 - y : y;
        const double down = SourcePoint(sourceRowOrder, c.SourceHeight, c.TargetHeight);
        for (int x = 0; x < c.TargetWidth; ++x) {
          const double across = SourcePoint(x, c.SourceWidth, c.TargetWidth);
          const std::uint32_t pixel = out[static_cast<std::size_t>(y * c.TargetWidth + x)];
          EXPECT_NEAR(Channel(pixel, 0), 30 * across, 0.7) << x << "," << y;
          EXPECT_NEAR(Channel(pixel, 2), 30 * down, 0.7) << x << "," << y;
          EXPECT_EQ(pixel & 0xFF00FF00u, 0u) << x << "," << y;
        }
      }
      // Stretched up, the corners are the source's own.
      if (c.TargetWidth < c.SourceWidth || c.TargetHeight < c.SourceHeight) continue;
      const std::uint32_t firstRow = flip ? source.back() - 30 * (c.SourceWidth - 1) : 0u;
      EXPECT_EQ(out.front(), firstRow);
      EXPECT_EQ(out[static_cast<std::size_t>(c.TargetWidth - 1)],
                firstRow + 30 * static_cast<std::uint32_t>(c.SourceWidth - 1));
    }
  }
}

TEST(CpuStretch, ReadsAndWritesNothingOutsideEitherPlane) {
  // A flat source inside a larger picture of other colours (a row above and below, columns
  // beyond its width), stretched into a target inside a larger buffer: every target pixel is
  // the flat colour exactly, and the buffer around the target is untouched.
  constexpr std::uint32_t Flat = 0x80402010u, Around = 0xFF00FF00u, Untouched = 0x12345678u;
  for (const TStretchCase& c : Cases) {
    SCOPED_TRACE(testing::Message() << c.SourceWidth << "x" << c.SourceHeight << " to "
                                    << c.TargetWidth << "x" << c.TargetHeight);
    const int sourceStride = c.SourceWidth + 3, targetStride = c.TargetWidth + 2;
    std::vector<std::uint32_t> source(static_cast<std::size_t>(sourceStride * (c.SourceHeight + 2)),
                                      Around);
    for (int y = 1; y <= c.SourceHeight; ++y) {
      std::fill_n(source.begin() + y * sourceStride, c.SourceWidth, Flat);
    }
    std::vector<std::uint32_t> target(static_cast<std::size_t>(targetStride * (c.TargetHeight + 1)),
                                      Untouched),
        scratch;
    for (bool flip : {false, true}) {
      StretchBilinear({source.data() + sourceStride, c.SourceWidth, c.SourceHeight, sourceStride},
                      {target.data(), c.TargetWidth, c.TargetHeight, targetStride}, flip, scratch);
      for (int y = 0; y <= c.TargetHeight; ++y) {
        for (int x = 0; x < targetStride; ++x) {
          const bool inside = x < c.TargetWidth && y < c.TargetHeight;
          EXPECT_EQ(target[static_cast<std::size_t>(y * targetStride + x)],
                    inside ? Flat : Untouched)
              << x << "," << y << (flip ? " flipped" : "");
        }
      }
    }
  }
}

TEST(CpuStretch, RowsFlipAndChannelsDoNotMix) {
  // Two rows of saturated colours: flipped, the bottom source row is the target's top; no
  // channel bleeds into its neighbour (the packed arithmetic's carries), and a half-way blend
  // rounds to the nearest.
  const std::vector<std::uint32_t> source = {0x00FF00FFu, 0x00FF00FFu, 0xFF00FF00u, 0xFF00FF00u};
  const std::vector<std::uint32_t> out = Stretched(source, {2, 2, 3, 5}, true);
  EXPECT_EQ(out[0], 0xFF00FF00u);   // top left: the source's second row
  EXPECT_EQ(out[14], 0x00FF00FFu);  // bottom right: its first
  EXPECT_EQ(out[7], 0x80808080u);   // the middle, half of each: 127.5 rounded up
}

TEST(CpuStretch, DoublingBlendsEveryChannelAQuarterOfTheWayToTheBit) {
  // Twice the size has a path of its own that blends several pixels at once where the processor
  // can: with random channels, rows long enough for that and with pixels left over, every target
  // pixel is each channel's quarter blend of its two neighbours across, then of the two rows
  // around it, each rounded as a single blend by 64/256 or 192/256 rounds.
  const auto quarter = [](std::uint32_t near, std::uint32_t far) { return (3 * near + far + 2) / 4; };
  std::mt19937 random(2024);
  for (const int width : {5, 9, 11, 13, 16}) {
    constexpr int Height = 4;
    SCOPED_TRACE(testing::Message() << width << " wide");
    std::vector<std::uint32_t> source(static_cast<std::size_t>(width * Height));
    for (std::uint32_t& pixel : source) pixel = static_cast<std::uint32_t>(random());
    const std::vector<std::uint32_t> out = Stretched(source, {width, Height, 2 * width, 2 * Height}, false);
    for (int channel = 0; channel < 4; ++channel) {
      // Each source row doubled across, then the target rows between them.
      std::vector<std::vector<std::uint32_t>> doubled(Height);
      for (int y = 0; y < Height; ++y) {
        const auto at = [&](int x) { return Channel(source[static_cast<std::size_t>(y * width + x)], channel); };
        doubled[y].push_back(at(0));
        for (int x = 0; x + 1 < width; ++x) {
          doubled[y].push_back(quarter(at(x), at(x + 1)));
          doubled[y].push_back(quarter(at(x + 1), at(x)));
        }
        doubled[y].push_back(at(width - 1));
      }
      for (int y = 0; y < 2 * Height; ++y) {
        for (int x = 0; x < 2 * width; ++x) {
          const int above = y == 0 ? 0 : std::min((y - 1) / 2, Height - 1);
          const int below = std::min(above + 1, Height - 1);
          std::uint32_t expected = doubled[above][x];
          if (y > 0 && y < 2 * Height - 1) {
            expected = (y % 2 == 1) ? quarter(doubled[above][x], doubled[below][x])
                                    : quarter(doubled[below][x], doubled[above][x]);
          }
          EXPECT_EQ(Channel(out[static_cast<std::size_t>(y * 2 * width + x)], channel), expected)
              << "channel " << channel << " at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
