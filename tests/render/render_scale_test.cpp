// The render scale on real Mesa: each reference scene drawn at the smallest scale and stretched
// over the window, against the same frame drawn at full size. The stretch that ships is the
// processor's (the small frame read back and stretched by frame_readback.h, as the platforms
// present it); GL's own stretch, the fallback where a platform cannot present an image, is held
// to the same bar.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/offscreen/frame_pixels.h"
#include "render/render_scale.h"
#include "render/renderer.h"
#include "render/view_layout.h"
#include "shot_options.h"
#include "shot_scene.h"
#include "world/world.h"

namespace {

struct TReferenceScene {
  std::string Name;
  std::vector<std::string> Args;
};

// The reference frames' scenes, as reference_frames.txt lists them.
std::vector<TReferenceScene> ReferenceScenes() {
  std::ifstream file(BENTHORIX_REFERENCE_SCENES);
  std::vector<TReferenceScene> scenes;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] < 'a' || line[0] > 'z') continue;
    std::istringstream words(line);
    TReferenceScene scene;
    words >> scene.Name;
    for (std::string word; words >> word;) scene.Args.push_back(word);
    scenes.push_back(scene);
  }
  return scenes;
}

// Peak signal-to-noise ratio over every channel of the rectangle, in dB; infinite when equal.
double Psnr(const RgbImage& a, const RgbImage& b, int x0, int y0, int x1, int y1) {
  double squares = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      for (int c = 0; c < 3; ++c) {
        const double d = double(a.At(x, y)[c]) - double(b.At(x, y)[c]);
        squares += d * d;
      }
    }
  }
  const double mean = squares / (3.0 * (x1 - x0) * (y1 - y0));
  return mean == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mean);
}

double Psnr(const RgbImage& a, const RgbImage& b) { return Psnr(a, b, 0, 0, a.Width, a.Height); }

RgbImage FrameAt(double scale, int width, int height) {
  SetRenderScale(scale);
  RenderFrame(ReadWorld());
  RgbImage image = ReadFramePixels(width, height);
  SetRenderScale(FullRenderScale);
  return image;
}

// The frame drawn at `scale` as the processor-side present shows it: left small in the frame
// buffer's lower-left corner, read back and stretched over the window by ReadBackStretchedFrame
// (through ReadShownFramePixels), the image the platforms put into the window.
RgbImage FrameStretchedOnTheProcessor(double scale, int width, int height) {
  SetRenderScale(scale);
  SetStretchLeftToCaller(true);
  RenderFrame(ReadWorld());
  const TDrawnCorner corner = LastDrawnCorner();
  EXPECT_LT(corner.Width, width);
  EXPECT_LT(corner.Height, height);
  const RgbImage image = ReadShownFramePixels(width, height);
  SetStretchLeftToCaller(false);
  SetRenderScale(FullRenderScale);
  return image;
}

// Goes with the scene's context: the renderer stops on it, then it is let go.
std::unique_ptr<ShotScene> StartScene(const std::vector<std::string>& args, ShotOptions& options) {
  std::string error;
  std::vector<std::string> withOut = args;
  withOut.insert(withOut.end(), {"--out", "unused.png"});  // nothing is written
  EXPECT_TRUE(ParseShotOptions(withOut, options, error)) << error;
  std::unique_ptr<ShotScene> scene = ShotScene::Start(options, error);
  EXPECT_TRUE(scene) << error;
  return scene;
}

constexpr double SmallestScalePsnr = 38.0;  // dB, against the full-size frame
// The close-up fills the window with near caterpillars against bright open water: most of what
// it loses is their silhouettes, a hard one-pixel stair in the full-size frame and a two-pixel
// one stretched, and no filter recovers that (the full-size frame averaged down to half and
// stretched back is 35.3 dB at best). It measures 33.3 dB on the processor, 32.9 dB stretched by
// GL; no scale below 1 reaches 38 dB on it (7/8: 35.8 dB).
constexpr double SilhouettesPsnr = 32.5;
double SmallestScaleBar(const std::string& name) {
  return name == "caterpillar_close_up" ? SilhouettesPsnr : SmallestScalePsnr;
}
// Each quarter of the window on its own: a part the stretch left out would hold the clear
// colour or stale pixels, far below this.
constexpr double QuarterPsnr = 30.0;

// `property` names the figure in the test's report (--gtest_output=xml), for the notes.
void ExpectCloseToFullSize(const RgbImage& full, const RgbImage& scaled, double bar,
                           const std::string& property) {
  const int w = full.Width, h = full.Height;
  const double psnr = Psnr(full, scaled);
  EXPECT_GE(psnr, bar);
  testing::Test::RecordProperty(property, std::to_string(psnr));
  for (const auto& [x0, y0] : {std::pair{0, 0}, {w / 2, 0}, {0, h / 2}, {w / 2, h / 2}}) {
    EXPECT_GE(Psnr(full, scaled, x0, y0, x0 + w / 2, y0 + h / 2), QuarterPsnr)
        << "quarter at " << x0 << "," << y0;
  }
}

TEST(RenderScale, SmallestScaleStretchedIsCloseToFullSizeOnEveryReferenceScene) {
  const std::vector<TReferenceScene> scenes = ReferenceScenes();
  ASSERT_FALSE(scenes.empty());
  for (const TReferenceScene& reference : scenes) {
    SCOPED_TRACE(reference.Name);
    // At the size a screen has, where the scale pays: the reference frames' own sizes are far
    // smaller than any screen's.
    std::vector<std::string> args = reference.Args;
    args.insert(args.end(), {"--size", "1280x720"});
    ShotOptions options;
    const std::unique_ptr<ShotScene> scene = StartScene(args, options);
    if (!scene) continue;
    const int w = options.Width, h = options.Height;
    const RgbImage full = FrameAt(FullRenderScale, w, h);
    const double bar = SmallestScaleBar(reference.Name);
    {
      SCOPED_TRACE("stretched on the processor");
      ExpectCloseToFullSize(full, FrameStretchedOnTheProcessor(SmallestRenderScale, w, h), bar,
                            reference.Name + ".processor");
    }
    {
      SCOPED_TRACE("stretched by GL");
      ExpectCloseToFullSize(full, FrameAt(SmallestRenderScale, w, h), bar, reference.Name + ".gl");
    }
    // Every state the small frame changes (the stretch's, the pictures' level-of-detail bias) is
    // restored: the next full-size frame is the first's.
    const RgbImage again = FrameAt(FullRenderScale, w, h);
    EXPECT_EQ(again.Pixels, full.Pixels);
  }
}

// Two monitors side by side, both arrangements and a scale between the ends: each view is
// stretched over its own part of the window, and the views' seam is where it was.
TEST(RenderScale, EachViewOfTwoMonitorsScalesAlike) {
  ShotOptions options;
  const std::unique_ptr<ShotScene> scene =
      StartScene({"--seed", "2", "--ticks", "6000", "--size", "640x180"}, options);
  ASSERT_TRUE(scene);
  const TScreenRect window{0, 0, 640, 180};
  const std::vector<TScreenRect> monitors = {{0, 0, 320, 180}, {320, 0, 320, 180}};
  for (TMonitorArrangement arrangement : {TMonitorArrangement::Each, TMonitorArrangement::Span}) {
    SetRendererViews(LayOutViews(window, monitors, arrangement));
    const RgbImage full = FrameAt(FullRenderScale, 640, 180);
    for (double scale : {SmallestRenderScale, 0.75}) {
      SCOPED_TRACE(scale);
      const RgbImage scaled = FrameAt(scale, 640, 180);
      EXPECT_GE(Psnr(full, scaled, 0, 0, 320, 180), SmallestScalePsnr);
      EXPECT_GE(Psnr(full, scaled, 320, 0, 640, 180), SmallestScalePsnr);
      // The columns on both sides of the seam: each view's edge samples its own texels only.
      EXPECT_GE(Psnr(full, scaled, 318, 0, 322, 180), QuarterPsnr);
    }
  }
  SetRendererViews({});
}

}  // namespace
