// A frame that leaves GL as an image, on real Mesa: read back small and stretched on the
// processor, it shows what GL's own stretch shows, the right way up and in each view's place;
// the overlay painted into it is the one GL draws.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/offscreen/frame_pixels.h"
#include "render/frame_readback.h"
#include "render/render_scale.h"
#include "render/renderer.h"
#include "render/text_overlay.h"
#include "render/view_layout.h"
#include "shot_options.h"
#include "shot_scene.h"
#include "world/world.h"

namespace {

constexpr int Width = 640, Height = 360;

double Psnr(const RgbImage& a, const RgbImage& b, int x0, int x1) {
  double squares = 0;
  for (int y = 0; y < a.Height; ++y) {
    for (int x = x0; x < x1; ++x) {
      for (int c = 0; c < 3; ++c) {
        const double d = double(a.At(x, y)[c]) - double(b.At(x, y)[c]);
        squares += d * d;
      }
    }
  }
  const double mean = squares / (3.0 * (x1 - x0) * a.Height);
  return mean == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mean);
}

std::unique_ptr<ShotScene> StartScene() {
  ShotOptions options;
  std::string error;
  EXPECT_TRUE(ParseShotOptions({"--seed", "2", "--ticks", "6000", "--size", "640x360", "--out",
                                "unused.png"},
                               options, error))
      << error;
  std::unique_ptr<ShotScene> scene = ShotScene::Start(options, error);
  EXPECT_TRUE(scene) << error;
  return scene;
}

RgbImage StretchedByGl(double scale) {
  SetRenderScale(scale);
  SetStretchLeftToCaller(false);
  RenderFrame(ReadWorld());
  return ReadFramePixels(Width, Height);
}

RgbImage StretchedOnTheProcessor(double scale) {
  SetRenderScale(scale);
  SetStretchLeftToCaller(true);
  RenderFrame(ReadWorld());
  std::vector<std::uint32_t> pixels(std::size_t(Width) * Height);
  ReadBackStretchedFrame({pixels.data(), Width, Height, Width});
  SetStretchLeftToCaller(false);
  return RgbFromBgraWords(pixels, Width, Height);
}

// One view, and two monitors side by side in both arrangements, at both ends of the scale's
// steps below 1: the image is GL's stretch within the two filters' rounding, view by view.
TEST(FrameReadback, StretchedImageShowsWhatGlsStretchShows) {
  const std::unique_ptr<ShotScene> scene = StartScene();
  ASSERT_TRUE(scene);
  const TScreenRect window{0, 0, Width, Height};
  const std::vector<TScreenRect> halves = {{0, 0, Width / 2, Height}, {Width / 2, 0, Width / 2, Height}};
  const std::vector<std::vector<TView>> layouts = {
      {}, LayOutViews(window, halves, TMonitorArrangement::Each),
      LayOutViews(window, halves, TMonitorArrangement::Span)};
  for (std::size_t layout = 0; layout < layouts.size(); ++layout) {
    SetRendererViews(layouts[layout]);
    for (double scale : {SmallestRenderScale, 0.875}) {
      SCOPED_TRACE("layout " + std::to_string(layout) + ", scale " + std::to_string(scale));
      const RgbImage byGl = StretchedByGl(scale);
      const RgbImage byProcessor = StretchedOnTheProcessor(scale);
      EXPECT_GE(Psnr(byGl, byProcessor, 0, Width / 2), 40.0);
      EXPECT_GE(Psnr(byGl, byProcessor, Width / 2, Width), 40.0);
      // The seam between the views: each view's edge comes from its own pixels.
      EXPECT_GE(Psnr(byGl, byProcessor, Width / 2 - 2, Width / 2 + 2), 34.0);
    }
  }
  SetRendererViews({});
  SetRenderScale(FullRenderScale);
}

// The overlay painted into an image of a frame is GL's overlay drawn over the same frame, within
// a level of rounding, pixel for pixel.
TEST(FrameReadback, PaintedOverlayIsTheOneGlDraws) {
  const std::unique_ptr<ShotScene> scene = StartScene();
  ASSERT_TRUE(scene);
  SetRenderScale(FullRenderScale);
  const std::vector<std::string> lines = {"FPS: 29.9", "Load: 12.5%"};
  RenderFrame(ReadWorld());
  const RgbImage plain = ReadFramePixels(Width, Height);
  RenderFrame(ReadWorld());
  DrawTextOverlay(lines, Width, Height);
  const RgbImage byGl = ReadFramePixels(Width, Height);

  std::vector<std::uint32_t> pixels(std::size_t(Width) * Height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint8_t* p = &plain.Pixels[3 * i];
    pixels[i] = 0xFF000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
  }
  PaintTextOverlay(lines, {pixels.data(), Width, Height, Width});
  const RgbImage painted = RgbFromBgraWords(pixels, Width, Height);

  int worst = 0, changed = 0;
  for (std::size_t i = 0; i < painted.Pixels.size(); ++i) {
    worst = std::max(worst, std::abs(int(painted.Pixels[i]) - int(byGl.Pixels[i])));
    changed += painted.Pixels[i] != plain.Pixels[i];
  }
  EXPECT_LE(worst, 1);
  EXPECT_GT(changed, 1000);  // the box and the text are there at all
}

}  // namespace
