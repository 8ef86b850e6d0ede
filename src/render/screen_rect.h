#pragma once
// A rectangle on the screen, as the platforms find monitors and windows and the view layout
// places views: in screen pixels with y growing downwards, as X11 and Windows give them (Windows
// puts monitors left of or above the primary at negative coordinates).

#include <cstdint>

struct TScreenRect {
  std::int32_t X = 0, Y = 0;           // top-left corner, screen pixels
  std::int32_t Width = 0, Height = 0;  // pixels
};
