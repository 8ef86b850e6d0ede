// libFuzzer entry for the TGA decoder: any bytes at all must decode or fail cleanly, with no
// read outside the input (AddressSanitizer) and a result that agrees with itself.

#include <cstdlib>

#include "render/tga_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TTgaDecodeResult result = DecodeTga(data, size);
  if (result.Ok) {
    const TTextureImage& image = result.Image;
    const bool rgb = image.Bits == 24 && image.Format == TgaFormatRgb;
    const bool rgba = image.Bits == 32 && image.Format == TgaFormatRgba;
    const std::uint64_t bytes = std::uint64_t{image.Width} * image.Height * (image.Bits / 8);
    if (!(rgb || rgba) || image.Width == 0 || image.Height == 0 || bytes != image.Pixels.size() ||
        bytes > TgaMaxPixelBytes || !result.ErrorText.empty())
      std::abort();
  } else if (!result.Image.Pixels.empty() || result.ErrorText.empty() != result.ErrorCaption.empty()) {
    std::abort();
  }
  return 0;
}
