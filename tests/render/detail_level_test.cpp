#include "render/detail_level.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "gl_fixture.h"

namespace {

// The camera at the origin looking down -z, a 50-degree perspective over a viewport of the
// given height: a sphere's radius spans r * (height / 2) / tan(25 degrees) / distance pixels.
TDetailLevel LevelFor(int height) {
  glViewport(0, 0, height * 16 / 9, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(50.0, 16.0 / 9.0, 0.2, 2000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  return TDetailLevel::Current();
}

TEST_F(GlTest, DetailFollowsTheSpheresSizeOnTheWindowAndTheDrawingSize) {
  // At a height of 180, depth 1; GL keeps its matrices in floats.
  const double perUnit = 90 / std::tan(25.0 * M_PI / 180);
  const TDetailLevel level = LevelFor(180);
  // Off the axis as on it: only the depth counts, less the radius (the nearest point).
  EXPECT_NEAR(level.PixelRadius(0, 0, -101, 1), perUnit / 100, 1e-5);
  EXPECT_NEAR(level.PixelRadius(30, -20, -101, 1), perUnit / 100, 1e-5);
  EXPECT_NEAR(level.PixelRadius(0, 0, -21, 2), 2 * perUnit / 19, 1e-5);
  // A sphere that reaches the eye's plane is as large as can be.
  EXPECT_TRUE(std::isinf(level.PixelRadius(0, 0, -0.5, 1)));
  EXPECT_TRUE(std::isinf(level.PixelRadius(0, 0, 5, 1)));
  // Drawn at half the height (a render scale of one half), it spans half as many pixels.
  EXPECT_NEAR(LevelFor(90).PixelRadius(0, 0, -101, 1), perUnit / 200, 1e-5);
  // Before any frame, everything is drawn in full.
  EXPECT_GT(TDetailLevel().PixelRadius(0, 0, -1000, 0.001), 1e6);
}

}  // namespace
