#include "render/render_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RenderScaleLayout, ScaleIsBroughtIntoItsRange) {
  EXPECT_EQ(ClampRenderScale(0.2), SmallestRenderScale);
  EXPECT_EQ(ClampRenderScale(3.0), FullRenderScale);
  EXPECT_EQ(ClampRenderScale(0.75), 0.75);
  EXPECT_EQ(ClampRenderScale(0.0 / 0.0), FullRenderScale);
}

TEST(RenderScaleLayout, ViewsShrinkTowardsTheLowerLeftAndStillMeet) {
  // Three monitors of odd sizes side by side and one above: at every scale each view keeps its
  // projection, neighbours share their edge, and none is empty.
  std::vector<TView> views(4);
  views[0].Viewport = {0, 0, 1001, 767};
  views[1].Viewport = {1001, 0, 999, 767};
  views[2].Viewport = {2000, 0, 3, 1};
  views[3].Viewport = {0, 767, 1001, 433};
  views[1].OffAxis = true;
  views[1].Left = -0.1;
  for (double scale : {0.5, 0.625, 0.75, 0.875}) {
    SCOPED_TRACE(scale);
    const std::vector<TView> drawn = ScaledViews(views, scale);
    ASSERT_EQ(drawn.size(), views.size());
    EXPECT_EQ(drawn[0].Viewport.X, 0);
    EXPECT_EQ(drawn[0].Viewport.X + drawn[0].Viewport.Width, drawn[1].Viewport.X);
    EXPECT_EQ(drawn[1].Viewport.X + drawn[1].Viewport.Width, drawn[2].Viewport.X);
    EXPECT_EQ(drawn[0].Viewport.Y + drawn[0].Viewport.Height, drawn[3].Viewport.Y);
    for (const TView& view : drawn) {
      EXPECT_GE(view.Viewport.Width, 1);
      EXPECT_GE(view.Viewport.Height, 1);
    }
    EXPECT_TRUE(drawn[1].OffAxis);
    EXPECT_EQ(drawn[1].Left, -0.1);
    const TViewport covering = CoveringViewport(drawn);
    EXPECT_LE(covering.Width, int(2003 * scale) + 1);
    EXPECT_LE(covering.Height, int(1200 * scale) + 1);
  }
}

TEST(RenderScaleLayout, TheStretchSamplesOnlyTheDrawnTexels) {
  // Pixel centres at each end of a row fall on the centres of the drawn view's end texels.
  const TViewport full{100, 0, 1280, 720};
  const TViewport drawn{50, 0, 640, 360};
  const TStretchSpan span = StretchSpan(full, drawn);
  const auto at = [](double low, double high, int size, double pixelCentre) {
    return low + (high - low) * pixelCentre / size;
  };
  EXPECT_DOUBLE_EQ(at(span.Left, span.Right, 1280, 0.5), 50.5);
  EXPECT_DOUBLE_EQ(at(span.Left, span.Right, 1280, 1279.5), 689.5);
  EXPECT_DOUBLE_EQ(at(span.Bottom, span.Top, 720, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(at(span.Bottom, span.Top, 720, 719.5), 359.5);
}

TEST(RenderScaleLayout, TextureSidesArePowersOfTwo) {
  EXPECT_EQ(TextureSideFor(0), 1);
  EXPECT_EQ(TextureSideFor(640), 1024);
  EXPECT_EQ(TextureSideFor(1024), 1024);
  EXPECT_EQ(TextureSideFor(1025), 2048);
}

}  // namespace
