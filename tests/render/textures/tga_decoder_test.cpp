// The TGA decoder on small files built here: both image types, both depths, the packet rules,
// every message it can give, and damaged or hostile input.

#include "render/tga_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tga_bytes.h"

namespace {

// Decodes from a heap copy of exactly the file's size, so that the sanitized build of these
// tests catches any read past the end.
TTgaDecodeResult Decode(const Bytes& file) {
  if (file.empty()) return DecodeTga(nullptr, 0);
  auto copy = std::make_unique<std::uint8_t[]>(file.size());
  std::memcpy(copy.get(), file.data(), file.size());
  return DecodeTga(copy.get(), file.size());
}

// ---------------------------------------------------------------------------------------------
// Files that decode

struct DecodeCase {
  const char* Name;
  Bytes File;
  std::uint32_t Width;
  std::uint32_t Height;
  std::uint32_t Bits;
  Bytes Pixels;  // as handed to GL: R, G, B[, A]
};

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.Name; }

// Distinct stored pixels (B, G, R) and the same pixels as GL gets them (R, G, B).
Bytes DistinctStored(int count) {
  Bytes out;
  for (int i = 0; i < count; ++i) out.insert(out.end(), {std::uint8_t(i), std::uint8_t(i + 1), std::uint8_t(i + 2)});
  return out;
}
Bytes DistinctSwapped(int count) {
  Bytes out;
  for (int i = 0; i < count; ++i) out.insert(out.end(), {std::uint8_t(i + 2), std::uint8_t(i + 1), std::uint8_t(i)});
  return out;
}

const Bytes TgaFooter = Bytes(8, 0) + Bytes{'T', 'R', 'U', 'E', 'V', 'I', 'S', 'I', 'O', 'N', '-',
                                            'X', 'F', 'I', 'L', 'E', '.', 0};

Bytes WithImageIdLength(Bytes file, std::uint8_t length) {
  file[0] = length;
  return file;
}

const DecodeCase DecodeCases[] = {
    {"Uncompressed24SwapsBlueAndRed", TgaHeader(2, 2, 1, 24) + Bytes{10, 20, 30, 1, 2, 3},
     2, 1, 24, {30, 20, 10, 3, 2, 1}},
    {"Uncompressed32KeepsAlphaLast", TgaHeader(2, 1, 2, 32, 0x08) + Bytes{10, 20, 30, 40, 50, 60, 70, 80},
     1, 2, 32, {30, 20, 10, 40, 70, 60, 50, 80}},
    {"FooterAfterThePixelsIsIgnored", TgaHeader(2, 2, 1, 24) + Bytes{10, 20, 30, 1, 2, 3} + TgaFooter,
     2, 1, 24, {30, 20, 10, 3, 2, 1}},
    {"TopLeftOriginStillKeepsStoredRowOrder", TgaHeader(2, 1, 2, 24, 0x20) + Bytes{1, 2, 3, 4, 5, 6},
     1, 2, 24, {3, 2, 1, 6, 5, 4}},
    {"ImageIdFieldIsTakenForPixels",
     WithImageIdLength(TgaHeader(2, 2, 1, 24), 3) + Bytes{9, 9, 9, 1, 2, 3, 4, 5, 6},
     2, 1, 24, {9, 9, 9, 3, 2, 1}},
    {"RunPacket128StoresItsPixelOnce", TgaHeader(10, 1, 1, 24) + Bytes{128, 10, 20, 30},
     1, 1, 24, {30, 20, 10}},
    {"RawPacket127Carries128Pixels", TgaHeader(10, 128, 1, 24) + Bytes{127} + DistinctStored(128),
     128, 1, 24, DistinctSwapped(128)},
    {"Run255ThenRaw0Make129Pixels", TgaHeader(10, 129, 1, 32) + Bytes{255, 1, 2, 3, 4, 0, 5, 6, 7, 8},
     129, 1, 32, Repeat({3, 2, 1, 4}, 128) + Bytes{7, 6, 5, 8}},
    {"Raw0ThenRun255Make129Pixels", TgaHeader(10, 129, 1, 24) + Bytes{0, 5, 6, 7, 255, 1, 2, 3},
     129, 1, 24, Bytes{7, 6, 5} + Repeat({3, 2, 1}, 128)},
    {"PacketsRunAcrossRowEnds", TgaHeader(10, 2, 2, 24) + Bytes{130, 1, 2, 3, 0, 4, 5, 6},
     2, 2, 24, Repeat({3, 2, 1}, 3) + Bytes{6, 5, 4}},
    // Reading stops at the last pixel: a packet after it is never looked at.
    {"RunLengthStopsAtTheLastPixel", TgaHeader(10, 128, 1, 24) + Bytes{255, 1, 2, 3, 0, 4, 5, 6},
     128, 1, 24, Repeat({3, 2, 1}, 128)},
};

class DecodesTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodesTest, GivesPixelsReadyForGl) {
  const DecodeCase& c = GetParam();
  const TTgaDecodeResult result = Decode(c.File);
  ASSERT_TRUE(result.Ok) << result.ErrorText;
  EXPECT_EQ(result.Image.Width, c.Width);
  EXPECT_EQ(result.Image.Height, c.Height);
  EXPECT_EQ(result.Image.Bits, c.Bits);
  EXPECT_EQ(result.Image.Format, c.Bits == 32 ? 0x1908U : 0x1907U);
  EXPECT_EQ(result.Image.Pixels, c.Pixels);
}

INSTANTIATE_TEST_SUITE_P(Tga, DecodesTest, testing::ValuesIn(DecodeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The largest picture a header may ask for still decodes; one row more does not.
TEST(TgaDecoderTest, SizeBoundIs64MiBOfPixels) {
  const Bytes packets = Repeat({255, 1, 2, 3, 4}, 4096 * 4096 / 128);
  const TTgaDecodeResult atBound = Decode(TgaHeader(10, 4096, 4096, 32) + packets);
  ASSERT_TRUE(atBound.Ok);
  EXPECT_EQ(atBound.Image.Pixels.size(), 64U * 1024 * 1024);
  EXPECT_EQ(Bytes(atBound.Image.Pixels.end() - 4, atBound.Image.Pixels.end()), (Bytes{3, 2, 1, 4}));

  const TTgaDecodeResult aboveBound = Decode(TgaHeader(10, 4096, 4097, 32) + packets);
  EXPECT_FALSE(aboveBound.Ok);
  EXPECT_EQ(aboveBound.ErrorText, "Could not allocate memory for image");
}

// ---------------------------------------------------------------------------------------------
// Files that fail with a message

struct FailCase {
  const char* Name;
  Bytes File;
  std::string Text;
  std::string Caption;
};

void PrintTo(const FailCase& c, std::ostream* out) { *out << c.Name; }

const FailCase FailCases[] = {
    {"GreyScaleType3", TgaHeader(3, 1, 1, 8) + Bytes{0},
     "TGA file be type 2 or type 10\r\nJest=3", "Invalid Image"},
    {"Type255InDecimal", TgaHeader(255, 1, 1, 24) + Bytes{0, 0, 0},
     "TGA file be type 2 or type 10\r\nJest=255", "Invalid Image"},
    {"Depth16", TgaHeader(2, 1, 1, 16) + Bytes{0, 0}, "Invalid texture information", "ERROR"},
    {"Depth8RunLength", TgaHeader(10, 1, 1, 8) + Bytes{128, 0}, "Invalid texture information", "ERROR"},
    {"Width0", TgaHeader(10, 0, 1, 24), "Invalid texture information", "ERROR"},
    {"Height0", TgaHeader(2, 1, 0, 32), "Invalid texture information", "ERROR"},
    // Rejected from the header alone, before anything is allocated or any pixel is looked for.
    {"HeaderAsksForFourGigabytes", TgaHeader(2, 65535, 65535, 32),
     "Could not allocate memory for image", "ERROR"},
    {"Raw0ThenRun255For128Pixels", TgaHeader(10, 128, 1, 24) + Bytes{0, 5, 6, 7, 255, 1, 2, 3},
     "Too many pixels read", "ERROR"},
    {"RunLongerThanTheImage", TgaHeader(10, 1, 1, 32) + Bytes{129, 1, 2, 3, 4},
     "Too many pixels read", "ERROR"},
    {"RawPacketLongerThanWhatIsLeft", TgaHeader(10, 2, 1, 24) + Bytes{0, 1, 2, 3, 1, 4, 5, 6, 7, 8, 9},
     "Too many pixels read", "ERROR"},
};

class FailsTest : public testing::TestWithParam<FailCase> {};

TEST_P(FailsTest, WithTheLoadersMessage) {
  const FailCase& c = GetParam();
  const TTgaDecodeResult result = Decode(c.File);
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.ErrorText, c.Text);
  EXPECT_EQ(result.ErrorCaption, c.Caption);
  EXPECT_TRUE(result.Image.Pixels.empty());
}

INSTANTIATE_TEST_SUITE_P(Tga, FailsTest, testing::ValuesIn(FailCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------------------------
// Resources that end too early

// Cut anywhere, a good file fails with no box of its own and without reading past its end.
TEST(TgaDecoderTest, EveryCutShortFileFailsWithoutAMessage) {
  const Bytes files[] = {
      TgaHeader(2, 2, 2, 32) + Repeat({1, 2, 3, 4}, 4),
      TgaHeader(10, 3, 2, 24) + Bytes{129, 1, 2, 3, 1, 4, 5, 6, 7, 8, 9, 128, 10, 11, 12, 0, 13, 14, 15},
  };
  for (const Bytes& file : files) {
    ASSERT_TRUE(Decode(file).Ok);
    for (std::size_t length = 0; length < file.size(); ++length) {
      const TTgaDecodeResult result = Decode(Bytes(file.begin(), file.begin() + length));
      EXPECT_FALSE(result.Ok) << "cut at " << length;
      EXPECT_EQ(result.ErrorText, "") << "cut at " << length;
    }
  }
}

}  // namespace
