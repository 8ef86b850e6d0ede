#pragma once
// The renderer's texture slots by the name of the picture each holds.

#include <cstdint>

enum class TTextureSlot : std::uint8_t {
  Swiatlo = 0,  // "swiatlo": a star-like glow: caterpillar eyes, light-shaft glows
  Snop = 1,     // "snop": vertical light streaks on the light-shaft cones
  Tlo = 2,      // "tlo": grey marbling; loaded, bound by no drawing
  Syf = 3,      // "syf": a four-pointed sparkle; loaded, bound by no drawing
  Waz = 4,      // "waz": wavy ridges: caterpillar bodies, jellyfish, floor and surface
  Babel = 5,    // "babel": a faint bubble outline: every particle
  // "babel" again, sampled from its largest level alone: the bubbles that show at least about
  // as large as the picture, which the mipmapped one would draw from that level too.
  BabelMagnified = 6,
};
