#include "render/view_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The part of the monitor inside the window, in window pixels with y down; empty if none.
TScreenRect ClipToWindow(const TScreenRect& window, const TScreenRect& monitor) {
  const std::int32_t left = std::max(monitor.X, window.X);
  const std::int32_t top = std::max(monitor.Y, window.Y);
  const std::int32_t right = std::min(monitor.X + monitor.Width, window.X + window.Width);
  const std::int32_t bottom = std::min(monitor.Y + monitor.Height, window.Y + window.Height);
  if (right <= left || bottom <= top) return {};
  return {left - window.X, top - window.Y, right - left, bottom - top};
}

// GL counts rows from the bottom of the window.
TViewport ViewportOf(const TScreenRect& window, const TScreenRect& inWindow) {
  return {inWindow.X, window.Height - inWindow.Y - inWindow.Height, inWindow.Width,
          inWindow.Height};
}

TView CentredView(const TViewport& viewport) {
  TView view;
  view.Viewport = viewport;
  // A height of 0 counts as 1, as the single-window projection has it.
  view.Aspect = double(viewport.Width) / double(std::max(viewport.Height, 1));
  return view;
}

// The window is one picture seen from one eye with the full vertical field; this monitor shows
// its own rectangle of that picture.
TView SpanSection(const TScreenRect& window, const TScreenRect& inWindow) {
  const double halfHeight = ViewNear * std::tan(ViewFieldOfViewY / 2 * std::numbers::pi / 180);
  const double perPixel = halfHeight / (double(std::max(window.Height, 1)) / 2);
  const double centreX = double(window.Width) / 2;
  const double centreY = double(window.Height) / 2;
  TView view;
  view.Viewport = ViewportOf(window, inWindow);
  view.OffAxis = true;
  view.Aspect = double(window.Width) / double(std::max(window.Height, 1));
  view.Left = (inWindow.X - centreX) * perPixel;
  view.Right = (inWindow.X + inWindow.Width - centreX) * perPixel;
  view.Top = (centreY - inWindow.Y) * perPixel;
  view.Bottom = (centreY - inWindow.Y - inWindow.Height) * perPixel;
  return view;
}

}  // namespace

std::vector<TView> LayOutViews(const TScreenRect& window, const std::vector<TScreenRect>& monitors,
                               TMonitorArrangement arrangement) {
  const TView whole = CentredView({0, 0, window.Width, window.Height});
  if (monitors.size() <= 1) return {whole};

  std::vector<TView> views;
  for (const TScreenRect& monitor : monitors) {
    const TScreenRect inWindow = ClipToWindow(window, monitor);
    if (inWindow.Width == 0) continue;
    views.push_back(arrangement == TMonitorArrangement::Span
                        ? SpanSection(window, inWindow)
                        : CentredView(ViewportOf(window, inWindow)));
  }
  if (views.empty()) return {whole};
  return views;
}

TScreenRect BoundingRect(const std::vector<TScreenRect>& monitors) {
  if (monitors.empty()) return {};
  std::int32_t left = monitors[0].X, top = monitors[0].Y;
  std::int32_t right = left + monitors[0].Width, bottom = top + monitors[0].Height;
  for (const TScreenRect& m : monitors) {
    left = std::min(left, m.X);
    top = std::min(top, m.Y);
    right = std::max(right, m.X + m.Width);
    bottom = std::max(bottom, m.Y + m.Height);
  }
  return {left, top, right - left, bottom - top};
}
