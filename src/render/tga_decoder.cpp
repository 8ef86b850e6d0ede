#include "render/tga_decoder.h"

#include <new>
#include <utility>

namespace {

constexpr std::uint8_t TypeUncompressed = 2;
constexpr std::uint8_t TypeRunLength = 10;
constexpr std::size_t FirstHeaderPart = 12;   // ID length, colour map, image type, origin
constexpr std::size_t SecondHeaderPart = 6;   // width, height, depth, descriptor
constexpr std::size_t MaxPixelsPerPacket = 128;

// Hands out the resource's bytes front to back. A request for more bytes than remain gets
// nullptr, so no caller can read past the end.
class TByteReader {
 public:
  TByteReader(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}

  std::size_t Remaining() const { return Size - Position; }

  const std::uint8_t* Take(std::size_t count) {
    if (count > Remaining()) return nullptr;
    const std::uint8_t* taken = Data + Position;
    Position += count;
    return taken;
  }

 private:
  const std::uint8_t* Data;
  std::size_t Size;
  std::size_t Position = 0;
};

TTgaDecodeResult Fail(std::string text, std::string caption) {
  TTgaDecodeResult result;
  result.ErrorText = std::move(text);
  result.ErrorCaption = std::move(caption);
  return result;
}

// The resource ended before its pixels were complete.
TTgaDecodeResult Truncated() { return TTgaDecodeResult{}; }

TTgaDecodeResult CannotAllocateImage() {
  return Fail("Could not allocate memory for image", "ERROR");
}

// Stored pixels are B, G, R[, A]; GL wants R, G, B[, A].
void StorePixel(std::uint8_t* to, const std::uint8_t* stored, std::size_t bytesPerPixel) {
  to[0] = stored[2];
  to[1] = stored[1];
  to[2] = stored[0];
  if (bytesPerPixel == 4) to[3] = stored[3];
}

// A cheap bound checked before allocating: whether the remaining bytes could possibly hold the
// pixels. A run-length packet yields at most 128 pixels for at least one header byte and one
// pixel, so a complete image needs at least ceil(count / 128) such packets.
bool CouldHoldPixels(std::uint8_t imageType, std::size_t remaining, std::uint64_t pixelCount,
                     std::size_t bytesPerPixel) {
  if (imageType == TypeUncompressed) return remaining >= pixelCount * bytesPerPixel;
  const std::uint64_t packets = (pixelCount + MaxPixelsPerPacket - 1) / MaxPixelsPerPacket;
  return remaining >= packets * (1 + bytesPerPixel);
}

bool ReadUncompressed(TByteReader& in, TTextureImage& image, std::size_t bytesPerPixel) {
  const std::uint8_t* stored = in.Take(image.Pixels.size());
  if (!stored) return false;
  for (std::size_t at = 0; at < image.Pixels.size(); at += bytesPerPixel)
    StorePixel(&image.Pixels[at], stored + at, bytesPerPixel);
  return true;
}

enum class TPacketsRead { Complete, Truncated, TooManyPixels };

// Packets may run across row ends; reading stops once exactly every pixel has been produced.
// Each pixel's colour is read straight from the resource, so no colour buffer is needed.
TPacketsRead ReadRunLength(TByteReader& in, TTextureImage& image, std::size_t bytesPerPixel) {
  const std::size_t pixelCount = image.Pixels.size() / bytesPerPixel;
  std::uint8_t* out = image.Pixels.data();
  std::size_t produced = 0;
  while (produced < pixelCount) {
    const std::uint8_t* header = in.Take(1);
    if (!header) return TPacketsRead::Truncated;
    const bool isRun = *header >= 128;
    const std::size_t count = isRun ? *header - 127U : *header + 1U;
    if (count > pixelCount - produced) return TPacketsRead::TooManyPixels;

    const std::uint8_t* stored = in.Take(isRun ? bytesPerPixel : count * bytesPerPixel);
    if (!stored) return TPacketsRead::Truncated;
    for (std::size_t i = 0; i < count; ++i, out += bytesPerPixel)
      StorePixel(out, isRun ? stored : stored + i * bytesPerPixel, bytesPerPixel);
    produced += count;
  }
  return TPacketsRead::Complete;
}

}  // namespace

TTgaDecodeResult DecodeTga(const std::uint8_t* data, std::size_t size) {
  TByteReader in(data, size);

  // Only the image type is looked at in the first part of the header: an image ID field or a
  // colour map is not skipped, and would be read as pixels.
  const std::uint8_t* first = in.Take(FirstHeaderPart);
  if (!first) return Truncated();
  const std::uint8_t imageType = first[2];
  if (imageType != TypeUncompressed && imageType != TypeRunLength)
    return Fail("TGA file be type 2 or type 10\r\nJest=" + std::to_string(imageType), "Invalid Image");

  const std::uint8_t* dimensions = in.Take(SecondHeaderPart);
  if (!dimensions) return Truncated();
  const std::uint32_t width = dimensions[0] | dimensions[1] << 8;
  const std::uint32_t height = dimensions[2] | dimensions[3] << 8;
  const std::uint32_t bits = dimensions[4];  // [5], the descriptor, is not used: rows stay as stored
  if (width == 0 || height == 0 || (bits != 24 && bits != 32))
    return Fail("Invalid texture information", "ERROR");

  // At most 65535 x 65535 x 4 bytes: no overflow in 64 bits.
  const std::size_t bytesPerPixel = bits / 8;
  const std::uint64_t pixelCount = std::uint64_t{width} * height;
  const std::uint64_t pixelBytes = pixelCount * bytesPerPixel;
  if (pixelBytes > TgaMaxPixelBytes) return CannotAllocateImage();
  if (!CouldHoldPixels(imageType, in.Remaining(), pixelCount, bytesPerPixel)) return Truncated();

  TTgaDecodeResult result;
  TTextureImage& image = result.Image;
  try {
    image.Pixels.resize(static_cast<std::size_t>(pixelBytes));
  } catch (const std::bad_alloc&) {
    return CannotAllocateImage();
  }
  image.Bits = bits;
  image.Width = width;
  image.Height = height;
  image.Format = bits == 32 ? TgaFormatRgba : TgaFormatRgb;

  if (imageType == TypeUncompressed) {
    if (!ReadUncompressed(in, image, bytesPerPixel)) return Truncated();
  } else {
    switch (ReadRunLength(in, image, bytesPerPixel)) {
      case TPacketsRead::Complete: break;
      case TPacketsRead::Truncated: return Truncated();
      case TPacketsRead::TooManyPixels: return Fail("Too many pixels read", "ERROR");
    }
  }
  // Whatever follows the last pixel (a TGA footer, for instance) is left unread.
  result.Ok = true;
  return result;
}
