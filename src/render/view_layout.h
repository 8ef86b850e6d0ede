#pragma once
// Where each view of the scene goes when a window spans several monitors, and the projection of
// each. Pure arithmetic, no GL: the renderer applies the result, the tests check it by table.
//
// Monitor and window rectangles are in screen pixels with y growing downwards, as X11 and
// Windows give them (Windows puts monitors left of or above the primary at negative
// coordinates). Viewports are in GL's window coordinates: from the window's lower-left corner.

#include <cstdint>
#include <vector>

#include "render/screen_rect.h"

// How a window over several monitors shows the scene. The numbers are the stored `Monitors`
// setting's values.
enum class TMonitorArrangement : std::uint8_t {
  Each = 0,  // every monitor its own full view: one camera, each with its own aspect ratio
  Span = 1,  // one continuous view across all monitors, each an off-axis section of it
};

// Vertical field of view of the whole picture, and the depth range, in degrees and world units.
constexpr double ViewFieldOfViewY = 50.0;
constexpr double ViewNear = 0.2;
constexpr double ViewFar = 2000.0;

struct TViewport {
  std::int32_t X = 0, Y = 0;           // lower-left corner, from the window's lower-left corner
  std::int32_t Width = 0, Height = 0;  // pixels
};

struct TView {
  TViewport Viewport;
  // A view of its own is centred: a 50-degree perspective with this aspect ratio (as the
  // single-window projection sets it). A section of a spanning view is off-axis: the frustum's
  // sides at the near plane, in world units.
  bool OffAxis = false;
  double Aspect = 1.0;  // width / height, for a centred view
  double Left = 0, Right = 0, Bottom = 0, Top = 0;  // for an off-axis view
};

// The views of a window over these monitors. Parts of a monitor outside the window are cut off;
// a monitor wholly outside it, or of no size, gets no view. With no monitor at all (or one),
// the window is one centred view, as a preview or a single screen has it.
std::vector<TView> LayOutViews(const TScreenRect& window, const std::vector<TScreenRect>& monitors,
                               TMonitorArrangement arrangement);

// The smallest rectangle that holds every monitor: what a full-screen window covers.
TScreenRect BoundingRect(const std::vector<TScreenRect>& monitors);
