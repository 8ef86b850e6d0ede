// Whole frames of the real pipeline, checked for properties rather than against stored pictures.

#include <GL/gl.h>

#include <cmath>
#include <memory>

#include "gl_fixture.h"
#include "render/renderer.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

constexpr TRgb Water{0.25, 0.55, 0.85};
constexpr int Tolerance = 3;  // in 0..255 steps
constexpr int Top = 0;
constexpr int Bottom = TestHeight - 1;

// A quiet world: no creatures spawn, no bubbles rise, the shafts stay dark, the camera looks
// level along -z from the middle of the box, and the water has a known colour.
void QuietScene(bool floor, bool surface) {
  World.ShowFloor = floor;
  World.ShowSurface = surface;
  World.CameraEye = {0, 0, 0, 0};
  World.CameraLookAt = {0, 0, -100, 0};
  World.WaterColour = {float(Water.Red), float(Water.Green), float(Water.Blue), 0};
}

const std::vector<std::pair<std::string, std::int32_t>> Quiet = {
    {"MaxWezy", 0}, {"DymCoKtory", 0}, {"Swiatla", 0}};

// How many pixels of row y differ from the water colour.
int PixelsOffWater(const RgbImage& image, int y) {
  int count = 0;
  for (int x = 0; x < image.Width; ++x) count += PixelNear(image, x, y, Water, Tolerance) ? 0 : 1;
  return count;
}

int Brightness(const RgbImage& image, int x, int y) {
  const std::uint8_t* p = image.At(x, y);
  return p[0] + p[1] + p[2];
}

struct TLayoutCase {
  const char* Name;
  bool Floor, Surface;
};

void PrintTo(const TLayoutCase& c, std::ostream* os) { *os << c.Name; }

class LayoutTest : public GlTest, public ::testing::WithParamInterface<TLayoutCase> {};

}  // namespace

// Looking level, the floor fills the rows below the horizon and the surface the rows above it;
// wherever neither is drawn the background shows the water colour, and far off the fog melts
// both into it.
TEST_P(LayoutTest, FloorBelowSurfaceAboveWaterColourElsewhere) {
  StartWorld(21, Quiet);
  QuietScene(GetParam().Floor, GetParam().Surface);
  const RgbImage picture = RenderPicture();
  const int horizon = TestHeight / 2;

  for (int y = horizon + 30; y <= Bottom; ++y) {
    if (GetParam().Floor) {
      EXPECT_GT(PixelsOffWater(picture, y), TestWidth * 9 / 10) << "floor row " << y;
    } else {
      EXPECT_EQ(PixelsOffWater(picture, y), 0) << "background row " << y;
    }
  }
  for (int y = Top; y <= horizon - 30; ++y) {
    if (GetParam().Surface) {
      EXPECT_GT(PixelsOffWater(picture, y), TestWidth * 9 / 10) << "surface row " << y;
    } else {
      EXPECT_EQ(PixelsOffWater(picture, y), 0) << "background row " << y;
    }
  }
  // The fog swallows both meshes toward the horizon.
  EXPECT_LT(PixelsOffWater(picture, horizon), TestWidth / 10);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest,
                         ::testing::Values(TLayoutCase{"FloorOnly", true, false},
                                           TLayoutCase{"SurfaceOnly", false, true},
                                           TLayoutCase{"Both", true, true}),
                         [](const ::testing::TestParamInfo<TLayoutCase>& info) {
                           return info.param.Name;
                         });

TEST_F(GlTest, TheFirstFrameIsClearedToBlackTheNextToTheWaterColour) {
  StartWorld(22, Quiet);
  QuietScene(true, false);
  RenderFrame(ReadWorld());
  const RgbImage first = ReadFramePixels(TestWidth, TestHeight);
  EXPECT_TRUE(PixelNear(first, TestWidth / 2, Top, {0, 0, 0}, 0));
  RenderFrame(ReadWorld());
  const RgbImage second = ReadFramePixels(TestWidth, TestHeight);
  EXPECT_TRUE(PixelNear(second, TestWidth / 2, Top, Water, Tolerance));
}

// A red caterpillar lies across the view just ahead of the camera; the ambient water light
// shows its colour.
TEST_F(GlTest, ACaterpillarCloseToTheCameraShowsItsBodyColour) {
  StartWorld(23, Quiet);
  QuietScene(true, false);
  World.WaterColour = {0.9f, 0.9f, 0.9f, 0};
  auto c = std::make_unique<TWaz>();
  const double n = static_cast<double>(c->Segments.size());
  for (std::size_t i = 0; i < c->Segments.size(); ++i) {
    TWazSegment& s = c->Segments[i];
    s.X = 30 - 60.0 * i / n;  // head on the right, heading toward +x
    s.Y = 0;
    s.Z = -60;
    s.Radius = 6;
    s.Colour = {1, 0, 0, 0.999f};
    s.Specular = {0, 0, 0, 0};
    s.SpineCount = 0;
  }
  World.CaterpillarList.push_back(std::move(c));
  const RgbImage picture = RenderPicture();

  int red = 0;
  for (int x = 0; x < TestWidth; ++x) {
    const TRgb p = PixelAt(picture, x, TestHeight / 2);
    if (p.Red > p.Green + 0.15 && p.Red > p.Blue + 0.15) ++red;
  }
  // The body spans about 60 of the 128 units visible across at that distance.
  EXPECT_GT(red, TestWidth / 4);
  EXPECT_EQ(PixelsOffWater(picture, Top), TestWidth) << "the sky above should be the 0.9 grey";
  EXPECT_TRUE(PixelNear(picture, 0, Top, {0.9, 0.9, 0.9}, Tolerance));
}

// A shaft lit in front of the camera only ever adds light: its spot on the floor, its glow and
// its cone brighten what they cover and darken nothing, even where the water behind them is
// brighter than the shaft's own colour.
TEST_F(GlTest, ALitShaftBrightensAndNeverDarkens) {
  StartWorld(24, Quiet);
  QuietScene(true, false);
  World.WaterColour = {0.8f, 0.8f, 0.8f, 0};
  World.CameraLookAt = {0, -60, -100, 0};
  const RgbImage dark = RenderPicture();

  TLightShaft& shaft = World.LightShafts[0];
  shaft.Position = {0, 0, -150, 1};
  shaft.Direction = {0, -1, 0, 1};
  shaft.Colour = {0.5f, 0.5f, 0.5f, 0.5f};
  shaft.Cutoff = 40;
  shaft.ConeRadius = 40;
  shaft.Length = 150;
  const RgbImage lit = RenderPicture();

  int brighter = 0;
  for (int y = 0; y < TestHeight; ++y) {
    for (int x = 0; x < TestWidth; ++x) {
      const int gain = Brightness(lit, x, y) - Brightness(dark, x, y);
      ASSERT_GE(gain, -1) << "pixel " << x << ", " << y << " got darker";
      if (gain > 30) ++brighter;
    }
  }
  EXPECT_GT(brighter, TestWidth * TestHeight / 50);
}

// Dark shafts are drawn too, but add nothing: moving them in front of the camera changes no pixel.
TEST_F(GlTest, DarkShaftsAddNothing) {
  StartWorld(25, Quiet);
  QuietScene(true, true);
  const RgbImage before = RenderPicture();
  for (std::size_t i = 0; i < World.LightShafts.size(); ++i) {
    World.LightShafts[i].Position = {float(i) * 10 - 30, 0, -80, 1};
    World.LightShafts[i].Direction = {0, -1, 0, 1};
    World.LightShafts[i].Length = 100;
    World.LightShafts[i].ConeRadius = 30;
    ASSERT_EQ(World.LightShafts[i].Colour.w, 0) << "shafts start dark";
  }
  const RgbImage after = RenderPicture();
  EXPECT_EQ(after.Pixels, before.Pixels);
}

// Every shaft keeps its light on, a dark one black, so that GL meets one set of enabled lights:
// the black lights change no pixel of the lit floor and surface against a frame lit by the lit
// shaft's light alone, with every other light switched off.
TEST_F(GlTest, BlackLightsOfDarkShaftsChangeNoPixel) {
  StartWorld(26, Quiet);
  QuietScene(true, true);
  World.CameraLookAt = {0, -60, -100, 0};
  for (std::size_t i = 0; i < World.LightShafts.size(); ++i) {
    TLightShaft& shaft = World.LightShafts[i];
    shaft.Position = {float(i) * 20 - 60, 0, -150, 1};
    shaft.Direction = {0, -1, 0, 1};
    shaft.Cutoff = 40;
    shaft.Length = 150;
    shaft.ConeRadius = 40;
  }
  World.LightShafts[3].Colour = {0.5f, 0.4f, 0.3f, 0.5f};
  const RgbImage everyLight = RenderPicture();
  ASSERT_TRUE(glIsEnabled(GL_LIGHT6)) << "the dark shafts' lights are on";

  const TLightShaft lit = World.LightShafts[3];
  World.LightShafts = {lit};
  for (GLenum light = GL_LIGHT1; light <= GL_LIGHT6; ++light) glDisable(light);
  const RgbImage litLightOnly = RenderPicture();
  ASSERT_FALSE(glIsEnabled(GL_LIGHT1));
  EXPECT_EQ(litLightOnly.Pixels, everyLight.Pixels);
}
