#pragma once
// Drawing the scene smaller than the window and stretching it over the window: where GL draws on
// the processor, the cost of a frame lies mostly in its pixels, and a frame drawn at three
// quarters or one half of the window's width and height, then filtered up, looks the same but
// softer. Pure arithmetic, no GL: where each view is drawn, and where the stretch samples it.

#include <cstdint>
#include <vector>

#include "render/view_layout.h"

// The scale runs from one half to one in each direction; 1 draws the frame as it always was.
constexpr double SmallestRenderScale = 0.5;
constexpr double FullRenderScale = 1.0;

// `scale` brought into SmallestRenderScale..FullRenderScale (a value that is not a number: 1).
double ClampRenderScale(double scale);

// The whole window as one centred view, as its own projection has it.
TView WholeWindowView(std::int32_t width, std::int32_t height);

// The views a frame draws: `views`, or the whole window as one view when there are none.
std::vector<TView> WindowViews(const std::vector<TView>& views, std::int32_t width,
                               std::int32_t height);

// Each view as it is drawn at `scale`: its viewport scaled towards the window's lower-left
// corner, each edge rounded on its own so that views that meet in the window still meet, and
// never less than one pixel wide or high. The projection stays the view's own, so the picture
// is the same, only with fewer pixels.
std::vector<TView> ScaledViews(const std::vector<TView>& views, double scale);

// The smallest rectangle from the window's lower-left corner that holds every viewport: the part
// of the frame buffer a scaled frame draws into.
TViewport CoveringViewport(const std::vector<TView>& views);

// Where the stretch of one view samples: the texel coordinates (not normalised) at the full
// viewport's left, right, bottom and top edges. Pixel centres at both ends of each row and
// column fall on the centres of the drawn view's first and last texels, so that bilinear
// filtering never reaches past the drawn part (into a neighbouring view or unused texels).
struct TStretchSpan {
  double Left = 0, Right = 0, Bottom = 0, Top = 0;
};
TStretchSpan StretchSpan(const TViewport& full, const TViewport& drawn);

// The smallest power of two not below `size` (at least 1): GL 1.1's textures have such sides.
std::int32_t TextureSideFor(std::int32_t size);
