#include "render/view_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

const double HalfHeight = 0.2 * std::tan(25.0 * std::numbers::pi / 180);

struct LayoutCase {
  std::string Name;
  std::vector<TScreenRect> Monitors;
  TScreenRect Window;                   // what BoundingRect must give
  std::vector<TViewport> Viewports;     // in both arrangements
  std::vector<double> Aspects;          // of the views in "each"
};

const std::vector<LayoutCase> Cases = {
    {"OneMonitor", {{0, 0, 1280, 720}}, {0, 0, 1280, 720}, {{0, 0, 1280, 720}}, {1280.0 / 720}},
    {"TwoSideBySide",
     {{0, 0, 1280, 720}, {1280, 0, 1280, 720}},
     {0, 0, 2560, 720},
     {{0, 0, 1280, 720}, {1280, 0, 1280, 720}},
     {1280.0 / 720, 1280.0 / 720}},
    // The shorter monitor's top edge lines up with the taller one's; GL counts rows from the
    // bottom, so its viewport starts 56 rows up.
    {"TwoOfDifferentSizes",
     {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}},
     {0, 0, 3200, 1080},
     {{0, 0, 1920, 1080}, {1920, 56, 1280, 1024}},
     {1920.0 / 1080, 1280.0 / 1024}},
    {"OneAboveTheOther",
     {{0, 0, 1280, 720}, {0, 720, 1280, 720}},
     {0, 0, 1280, 1440},
     {{0, 720, 1280, 720}, {0, 0, 1280, 720}},
     {1280.0 / 720, 1280.0 / 720}},
    // Windows puts a monitor left of the primary at negative x.
    {"LeftOfThePrimary",
     {{0, 0, 1280, 720}, {-1024, 100, 1024, 768}},
     {-1024, 0, 2304, 868},
     {{1024, 148, 1280, 720}, {0, 0, 1024, 768}},
     {1280.0 / 720, 1024.0 / 768}},
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.Name; }

class ViewLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ViewLayout, EachMonitorGetsItsOwnCentredView) {
  const LayoutCase& c = GetParam();
  const TScreenRect window = BoundingRect(c.Monitors);
  EXPECT_EQ(window.X, c.Window.X);
  EXPECT_EQ(window.Y, c.Window.Y);
  EXPECT_EQ(window.Width, c.Window.Width);
  EXPECT_EQ(window.Height, c.Window.Height);

  const std::vector<TView> views = LayOutViews(window, c.Monitors, TMonitorArrangement::Each);
  ASSERT_EQ(views.size(), c.Viewports.size());
  for (std::size_t i = 0; i < views.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(views[i].Viewport.X, c.Viewports[i].X);
    EXPECT_EQ(views[i].Viewport.Y, c.Viewports[i].Y);
    EXPECT_EQ(views[i].Viewport.Width, c.Viewports[i].Width);
    EXPECT_EQ(views[i].Viewport.Height, c.Viewports[i].Height);
    EXPECT_FALSE(views[i].OffAxis);
    EXPECT_DOUBLE_EQ(views[i].Aspect, c.Aspects[i]);
  }
}

// One eye, one 50-degree field over the whole window: each monitor's frustum is its own
// rectangle of the window's near plane, so neighbouring sections meet without a seam.
TEST_P(ViewLayout, SpanCutsOneViewIntoSections) {
  const LayoutCase& c = GetParam();
  const TScreenRect window = BoundingRect(c.Monitors);
  const std::vector<TView> views = LayOutViews(window, c.Monitors, TMonitorArrangement::Span);
  ASSERT_EQ(views.size(), c.Viewports.size());
  if (c.Monitors.size() == 1) {
    EXPECT_FALSE(views[0].OffAxis);  // a single monitor is drawn as it always was
    return;
  }
  const double perPixel = HalfHeight / (window.Height / 2.0);
  for (std::size_t i = 0; i < views.size(); ++i) {
    SCOPED_TRACE(i);
    const TView& v = views[i];
    EXPECT_EQ(v.Viewport.X, c.Viewports[i].X);
    EXPECT_EQ(v.Viewport.Y, c.Viewports[i].Y);
    EXPECT_TRUE(v.OffAxis);
    // The frustum's sides follow the viewport's place in the window, at the same scale.
    EXPECT_NEAR(v.Left, (v.Viewport.X - window.Width / 2.0) * perPixel, 1e-12);
    EXPECT_NEAR(v.Right - v.Left, v.Viewport.Width * perPixel, 1e-12);
    EXPECT_NEAR(v.Bottom, (v.Viewport.Y - window.Height / 2.0) * perPixel, 1e-12);
    EXPECT_NEAR(v.Top - v.Bottom, v.Viewport.Height * perPixel, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(Monitors, ViewLayout, testing::ValuesIn(Cases),
                         [](const auto& info) { return info.param.Name; });

TEST(ViewLayoutSpan, TwoEqualMonitorsSplitTheFieldAtTheCentre) {
  const std::vector<TScreenRect> monitors = {{0, 0, 1280, 720}, {1280, 0, 1280, 720}};
  const auto views = LayOutViews(BoundingRect(monitors), monitors, TMonitorArrangement::Span);
  ASSERT_EQ(views.size(), 2u);
  const double halfWidth = HalfHeight * 2560 / 720;
  EXPECT_NEAR(views[0].Left, -halfWidth, 1e-12);
  EXPECT_NEAR(views[0].Right, 0, 1e-12);
  EXPECT_NEAR(views[1].Left, 0, 1e-12);
  EXPECT_NEAR(views[1].Right, halfWidth, 1e-12);
  for (const TView& v : views) {
    EXPECT_NEAR(v.Top, HalfHeight, 1e-12);
    EXPECT_NEAR(v.Bottom, -HalfHeight, 1e-12);
  }
}

TEST(ViewLayoutEdges, MonitorsOutsideTheWindowOrEmptyGetNoView) {
  const TScreenRect window{0, 0, 1280, 720};
  // No monitor list (a preview, or a server that tells nothing): the window is one view.
  auto views = LayOutViews(window, {}, TMonitorArrangement::Each);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].Viewport.Width, 1280);
  EXPECT_DOUBLE_EQ(views[0].Aspect, 1280.0 / 720);

  // A monitor beside the window and one of no size are left out; a monitor reaching past the
  // window is cut to it.
  views = LayOutViews(window, {{2000, 0, 800, 600}, {0, 0, 0, 0}, {640, 0, 1280, 720}},
                      TMonitorArrangement::Each);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].Viewport.X, 640);
  EXPECT_EQ(views[0].Viewport.Width, 640);

  // A window of no height still gives a finite aspect ratio.
  views = LayOutViews({0, 0, 100, 0}, {}, TMonitorArrangement::Each);
  EXPECT_DOUBLE_EQ(views[0].Aspect, 100.0);
}

}  // namespace
