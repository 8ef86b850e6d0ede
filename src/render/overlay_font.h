#pragma once
// The frame-rate overlay's font, built in so that it looks the same on every platform and
// needs no font of the system: 5 x 7 pixel glyphs for the digits and the few letters and signs
// the overlay writes.

#include <array>
#include <cstdint>

struct TOverlayGlyph {
  static constexpr int Width = 5;
  static constexpr int Height = 7;
  // Row 0 is the top; in each row bit 4 is the leftmost pixel.
  std::array<std::uint8_t, Height> Rows{};
};

// The glyph of `character`, or nullptr for one the font does not have (drawn as a space).
const TOverlayGlyph* FindOverlayGlyph(char character);
