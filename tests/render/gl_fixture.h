#pragma once
// GL tests share one offscreen context per test program (Mesa's surfaceless EGL, no display)
// and start a fresh world with a fixed seed for each test.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/offscreen/frame_pixels.h"
#include "world/camera.h"
#include "world/caterpillar.h"
#include "world/jellyfish.h"
#include "world/light_shafts.h"
#include "world/particles.h"
#include "world/sea_floor_mesh.h"
#include "world/world.h"
#include "world/world_instance.h"

constexpr int TestWidth = 320;
constexpr int TestHeight = 180;

class GlTest : public ::testing::Test {
 protected:
  // Creates the context and the quadric once; skips nothing: a missing context fails the test.
  static void SetUpTestSuite();

  // Default settings with `settings` applied, then the renderer stopped and started afresh at
  // TestWidth x TestHeight with `seed`: no ticks run, no creatures. A start that reports a
  // failure fails the test.
  static void StartWorld(std::uint64_t seed,
                         const std::vector<std::pair<std::string, std::int32_t>>& settings = {});

  // Two frames of the real pipeline, so that the second is cleared to the current water colour
  // (each frame sets the clear colour of the next), and its pixels.
  static RgbImage RenderPicture();

  static bool HaveContext();
};

// Window coordinates map one unit to one pixel around the viewport centre (an orthographic
// projection of the TestWidth x TestHeight viewport); the model-view matrix is the identity.
void PixelProjection();

// Colour of a pixel as 0..1 floats.
struct TRgb {
  double Red, Green, Blue;
};
TRgb PixelAt(const RgbImage& image, int x, int y);

// True when the pixel lies within `tolerance` (in 0..255 steps) of the colour on every channel.
bool PixelNear(const RgbImage& image, int x, int y, TRgb colour, int tolerance);
