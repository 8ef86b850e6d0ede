/*
 * Works out where views are drawn at a reduced scale and which texels a stretch to full size
 * samples. WindowViews gives at least one view, ScaledViews shrinks the viewports, and StretchSpan
 * pairs a full viewport with its drawn one.
 */
#include "render/render_scale.h"

#include <algorithm>
#include <cmath>

namespace {

std::int32_t ScaledEdge(std::int32_t edge, double scale) {
  return static_cast<std::int32_t>(std::lround(edge * scale));
}

// Texel coordinates along one side: centres of the first and last drawn texels at the centres of
// the first and last pixels, evenly in between, extended to the viewport's edges.
void SpanOf(std::int32_t fullSize, std::int32_t drawnStart, std::int32_t drawnSize, double& low,
            double& high) {
  // Pixel i samples first + i * step: 100 pixels over 50 texels from 0 step by 49/99, so the last
  // lands on 49.5. A single pixel takes the first texel's centre.
  const double step = fullSize > 1 ? double(drawnSize - 1) / double(fullSize - 1) : 0.0;
  const double first = drawnStart + 0.5;
  low = first - 0.5 * step;
  high = first + (fullSize - 0.5) * step;
}

}  // namespace

double ClampRenderScale(double scale) {
  // std::clamp would let NaN through, since its comparisons with NaN are false.
  if (std::isnan(scale)) return FullRenderScale;
  return std::clamp(scale, SmallestRenderScale, FullRenderScale);
}

TView WholeWindowView(std::int32_t width, std::int32_t height) {
  TView view;
  view.Viewport = {0, 0, width, height};
  view.Aspect = double(width) / double(std::max(height, 1));
  return view;
}

std::vector<TView> WindowViews(const std::vector<TView>& views, std::int32_t width,
                               std::int32_t height) {
  if (views.empty()) return {WholeWindowView(width, height)};
  return views;
}

std::vector<TView> ScaledViews(const std::vector<TView>& views, double scale) {
  std::vector<TView> scaled = views;
  for (TView& view : scaled) {
    // v refers to the viewport being replaced, so all four edges are computed before the
    // assignment.
    const TViewport& v = view.Viewport;
    const std::int32_t left = ScaledEdge(v.X, scale);
    const std::int32_t bottom = ScaledEdge(v.Y, scale);
    // Edges are scaled, not widths: at 0.5, views spanning 0..101 and 101..202 become 0..51 and
    // 51..101.
    const std::int32_t right = std::max(left + 1, ScaledEdge(v.X + v.Width, scale));
    const std::int32_t top = std::max(bottom + 1, ScaledEdge(v.Y + v.Height, scale));
    view.Viewport = {left, bottom, right - left, top - bottom};
  }
  return scaled;
}

TViewport CoveringViewport(const std::vector<TView>& views) {
  TViewport covering;
  for (const TView& view : views) {
    covering.Width = std::max(covering.Width, view.Viewport.X + view.Viewport.Width);
    covering.Height = std::max(covering.Height, view.Viewport.Y + view.Viewport.Height);
  }
  return covering;
}

TStretchSpan StretchSpan(const TViewport& full, const TViewport& drawn) {
  TStretchSpan span;
  SpanOf(full.Width, drawn.X, drawn.Width, span.Left, span.Right);
  SpanOf(full.Height, drawn.Y, drawn.Height, span.Bottom, span.Top);
  return span;
}

std::int32_t TextureSideFor(std::int32_t size) {
  // A size of 600 doubles up to 1024; zero or less stays at 1.
  std::int32_t side = 1;
  while (side < size) side *= 2;
  return side;
}
