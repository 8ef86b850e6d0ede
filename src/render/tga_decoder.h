#pragma once
// Decodes a true-colour TGA picture held in memory: image type 2 (uncompressed) or 10
// (run-length encoded), 24 or 32 bits per pixel. GL-free, so tests and the fuzzer run it alone.
//
// The result is ready for glTexImage2D: rows in stored order, each pixel R, G, B[, A]. Every
// length is checked before it is read and every size before anything is allocated, so a damaged
// or hostile resource fails with a message and never reads outside `data`.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The GL enum values of the two pixel formats, so that this file needs no GL header.
inline constexpr std::uint32_t TgaFormatRgb = 0x1907;   // GL_RGB
inline constexpr std::uint32_t TgaFormatRgba = 0x1908;  // GL_RGBA

// The largest pixel buffer a header may ask for. Our largest picture needs 768 KiB; a header
// asking for more than this is damaged, and fails as an allocation failure would.
inline constexpr std::uint64_t TgaMaxPixelBytes = 64ULL * 1024 * 1024;

struct TTextureImage {
  std::vector<std::uint8_t> Pixels;  // Width x Height pixels of Bits / 8 bytes, R, G, B[, A]
  std::uint32_t Bits = 0;            // bits per pixel: 24 or 32
  std::uint32_t Width = 0;           // pixels
  std::uint32_t Height = 0;          // pixels
  std::uint32_t Format = 0;          // TgaFormatRgb or TgaFormatRgba
};

struct TTgaDecodeResult {
  bool Ok = false;
  TTextureImage Image;  // valid when Ok
  // When not Ok: the message box to show. A resource that ends before its pixels are complete
  // has no box of its own (ErrorText is empty); the loader's closing box still names it.
  std::string ErrorText;
  std::string ErrorCaption;
};

TTgaDecodeResult DecodeTga(const std::uint8_t* data, std::size_t size);
