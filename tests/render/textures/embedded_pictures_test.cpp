// The pictures built into the program: found by name in any case, stored the way the loader
// expects, and drawn with the sizes, alpha layouts and grey levels the scene relies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "render/embedded_resources.h"
#include "render/tga_decoder.h"

namespace {

TTextureImage LoadPicture(const char* name) {
  const TEmbeddedResource* resource = FindInResourceTable("TGA", name);
  if (!resource) {
    ADD_FAILURE() << name << " is not built in";
    return {};
  }
  TTgaDecodeResult decoded = DecodeTga(resource->Data, resource->Size);
  EXPECT_TRUE(decoded.Ok) << name << ": " << decoded.ErrorText;
  return std::move(decoded.Image);
}

// Channel c of the pixel at column x, row y (row 0 is the bottom, texture t = 0).
int At(const TTextureImage& image, int x, int y, int c) {
  return image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * (image.Bits / 8) + c];
}

// Mean absolute difference of channel c between two columns, or two rows.
double ColumnDifference(const TTextureImage& image, int a, int b, int c) {
  double sum = 0;
  for (std::uint32_t y = 0; y < image.Height; ++y) sum += std::abs(At(image, a, y, c) - At(image, b, y, c));
  return sum / image.Height;
}
double RowDifference(const TTextureImage& image, int a, int b, int c) {
  double sum = 0;
  for (std::uint32_t x = 0; x < image.Width; ++x) sum += std::abs(At(image, x, a, c) - At(image, x, b, c));
  return sum / image.Width;
}

// Wrapping around, the last column meets the first no more roughly than the roughest pair of
// neighbouring columns inside the picture does.
void ExpectSeamlessAcross(const TTextureImage& image, int c, const char* name) {
  double roughest = 0;
  for (std::uint32_t x = 0; x + 1 < image.Width; ++x) roughest = std::max(roughest, ColumnDifference(image, x, x + 1, c));
  EXPECT_LE(ColumnDifference(image, image.Width - 1, 0, c), roughest) << name;
}
void ExpectSeamlessUpDown(const TTextureImage& image, int c, const char* name) {
  double roughest = 0;
  for (std::uint32_t y = 0; y + 1 < image.Height; ++y) roughest = std::max(roughest, RowDifference(image, y, y + 1, c));
  EXPECT_LE(RowDifference(image, image.Height - 1, 0, c), roughest) << name;
}

struct PictureShape {
  const char* Name;
  std::uint32_t Size;  // width and height
  std::uint32_t Bits;
};

const PictureShape Pictures[] = {
    {"swiatlo", 128, 32}, {"snop", 64, 32}, {"tlo", 512, 24},
    {"syf", 128, 32},     {"waz", 512, 24}, {"babel", 128, 32},
};

TEST(EmbeddedResourcesTest, FindsNamesAndTypeWithoutRegardToCase) {
  const TEmbeddedResource* stored = FindInResourceTable("TGA", "SWIATLO");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(FindInResourceTable("TGA", "swiatlo"), stored);
  EXPECT_EQ(FindInResourceTable("tga", "SwIaTlO"), stored);
  EXPECT_EQ(FindInResourceTable("TGA", "swiat"), nullptr);
  EXPECT_EQ(FindInResourceTable("TGA", "swiatlo2"), nullptr);
  EXPECT_EQ(FindInResourceTable("BMP", "swiatlo"), nullptr);
  EXPECT_EQ(FindInResourceTable("TGA", ""), nullptr);
}

// Type 2, no image ID, no colour map, origin lower left, 8 alpha bits in the 32-bit ones, and
// nothing but pixels after the header.
TEST(EmbeddedPicturesTest, AreUncompressedTgaFilesOfTheirSizeAndDepth) {
  for (const PictureShape& shape : Pictures) {
    const TEmbeddedResource* resource = FindInResourceTable("TGA", shape.Name);
    ASSERT_NE(resource, nullptr) << shape.Name;
    ASSERT_GE(resource->Size, 18U) << shape.Name;
    const std::uint8_t* h = resource->Data;
    EXPECT_EQ(h[0], 0) << shape.Name;
    EXPECT_EQ(h[1], 0) << shape.Name;
    EXPECT_EQ(h[2], 2) << shape.Name;
    EXPECT_EQ(h[17], shape.Bits == 32 ? 0x08 : 0x00) << shape.Name;
    EXPECT_EQ(resource->Size, 18 + shape.Size * shape.Size * shape.Bits / 8) << shape.Name;

    const TTextureImage image = LoadPicture(shape.Name);
    EXPECT_EQ(image.Width, shape.Size) << shape.Name;
    EXPECT_EQ(image.Height, shape.Size) << shape.Name;
    EXPECT_EQ(image.Bits, shape.Bits) << shape.Name;
  }
}

// The scene's colours come from materials: every pixel is white or grey.
TEST(EmbeddedPicturesTest, AreWhiteOrGrey) {
  for (const PictureShape& shape : Pictures) {
    const TTextureImage image = LoadPicture(shape.Name);
    for (std::uint32_t y = 0; y < image.Height; ++y)
      for (std::uint32_t x = 0; x < image.Width; ++x)
        ASSERT_TRUE(At(image, x, y, 0) == At(image, x, y, 1) && At(image, x, y, 1) == At(image, x, y, 2))
            << shape.Name << " at " << x << ", " << y;
  }
}

struct GreyRange {
  const char* Name;
  int Lowest;
  int Highest;
};

TEST(EmbeddedPicturesTest, TilingPicturesUseTheirGreyRangeAndWrapSeamlessly) {
  for (const GreyRange& range : {GreyRange{"tlo", 201, 255}, GreyRange{"waz", 24, 255}}) {
    const TTextureImage image = LoadPicture(range.Name);
    const auto [lowest, highest] = std::minmax_element(image.Pixels.begin(), image.Pixels.end());
    EXPECT_EQ(*lowest, range.Lowest) << range.Name;
    EXPECT_EQ(*highest, range.Highest) << range.Name;
    ExpectSeamlessAcross(image, 0, range.Name);
    ExpectSeamlessUpDown(image, 0, range.Name);
  }
}

int MaxAlpha(const TTextureImage& image) {
  int highest = 0;
  for (std::size_t i = 3; i < image.Pixels.size(); i += 4) highest = std::max<int>(highest, image.Pixels[i]);
  return highest;
}

// The highest alpha of the picture's outermost ring of pixels.
int EdgeAlpha(const TTextureImage& image) {
  const int last = static_cast<int>(image.Width) - 1;
  int highest = 0;
  for (int i = 0; i <= last; ++i)
    highest = std::max({highest, At(image, i, 0, 3), At(image, i, last, 3), At(image, 0, i, 3), At(image, last, i, 3)});
  return highest;
}

TEST(EmbeddedPicturesTest, GlowsAreOpaqueInTheMiddleAndClearAtTheEdges) {
  for (const char* name : {"swiatlo", "syf"}) {
    const TTextureImage image = LoadPicture(name);
    EXPECT_GE(At(image, 64, 64, 3), 250) << name;
    EXPECT_EQ(EdgeAlpha(image), 0) << name;
  }
}

TEST(EmbeddedPicturesTest, BubbleIsAFaintRingWithAClearCentre) {
  const TTextureImage image = LoadPicture("babel");
  EXPECT_LE(MaxAlpha(image), 134);
  EXPECT_GE(MaxAlpha(image), 100);  // faint, but there
  for (int y = 48; y < 80; ++y)
    for (int x = 48; x < 80; ++x) ASSERT_EQ(At(image, x, y, 3), 0) << "at " << x << ", " << y;
  EXPECT_EQ(EdgeAlpha(image), 0);
  // The rim, at about 0.86 of the radius, is brighter than the inside next to it.
  EXPECT_GT(At(image, 64 + 55, 64, 3), 2 * At(image, 64 + 40, 64, 3));
}

// The light shaft's streaks: strongest just above the bottom edge, nearly gone at the top, and
// wrapping once around the cone without a seam.
TEST(EmbeddedPicturesTest, ShaftStreaksFadeTowardTheTopAndWrapAround) {
  const TTextureImage image = LoadPicture("snop");
  std::vector<double> rowAlpha(image.Height);
  for (std::uint32_t y = 0; y < image.Height; ++y)
    for (std::uint32_t x = 0; x < image.Width; ++x) rowAlpha[y] += At(image, x, y, 3) / double(image.Width);
  const auto strongest = std::max_element(rowAlpha.begin(), rowAlpha.end()) - rowAlpha.begin();
  EXPECT_GT(strongest, 0);
  EXPECT_LT(strongest, 12);
  EXPECT_LT(rowAlpha.back(), 3);
  for (std::uint32_t y = strongest; y + 1 < image.Height; ++y) EXPECT_GE(rowAlpha[y], rowAlpha[y + 1]) << "row " << y;
  ExpectSeamlessAcross(image, 3, "snop");
}

}  // namespace
