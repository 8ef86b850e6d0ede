#pragma once
// A bilinear stretch of 32-bit pixels on the processor: a frame drawn small by GL, read back at
// its own size, scaled up to the window outside GL, where software GL would charge a full
// window's worth of fragments for the same stretch. Integer arithmetic, no GL, no threads.

#include <cstdint>
#include <vector>

// Pixels of four 8-bit channels in any order (each channel is filtered alike). `Stride` counts
// pixels from one row to the next.
struct TPixelPlane {
  std::uint32_t* Pixels = nullptr;
  std::int32_t Width = 0, Height = 0, Stride = 0;
};
struct TConstPixelPlane {
  const std::uint32_t* Pixels = nullptr;
  std::int32_t Width = 0, Height = 0, Stride = 0;
};

// Stretches `source` over all of `target`. Each target pixel's centre samples the point of the
// source it covers, as the same picture drawn at both sizes puts it (a frame drawn small is the
// same projection over fewer pixels); the outer half pixel of each side, beyond the source's
// outermost centres, takes those centres' values, so that nothing outside the source is read and
// the target's first and last pixels of each row and column are the source's (stretched up).
// Each channel is rounded to the nearest. `flipRows` turns the picture upside down on the way
// (GL's rows run bottom to top, a window system's top to bottom). `rowCache` is scratch kept
// between calls.
void StretchBilinear(const TConstPixelPlane& source, const TPixelPlane& target, bool flipRows,
                     std::vector<std::uint32_t>& rowCache);
