#include "render/detail_level.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "gl_fixture.h"
#include "render/quadric_geometry.h"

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

struct TStepCase {
  double PixelRadius;
  int Slices, Stacks;
};

TEST(DetailLevel, BodySpheresLoseSlicesAndStacksWithTheirSizeOnTheWindow) {
  constexpr double Infinite = std::numeric_limits<double>::infinity();
  const TStepCase cases[] = {
      // Near, large, or reaching the eye's plane: as it always was.
      {Infinite, 6, 6}, {500, 6, 6}, {8, 6, 6},
      // Each step holds from its own size up to the next one's.
      {7.99, 5, 4}, {4, 5, 4}, {3.99, 5, 3}, {2, 5, 3}, {1.99, 3, 3}, {0.3, 3, 3}, {0, 3, 3},
      // No figure: full detail.
      {std::numeric_limits<double>::quiet_NaN(), 6, 6}, {-1, 6, 6}};
  for (const TStepCase& c : cases) {
    const TBodySphereStep& step = BodySphereSteps[BodySphereStep(c.PixelRadius)];
    EXPECT_EQ(step.Slices, c.Slices) << "radius " << c.PixelRadius << " px";
    EXPECT_EQ(step.Stacks, c.Stacks) << "radius " << c.PixelRadius << " px";
  }
}

// The least distance from the centre to a face of the unit sphere GLU draws so: every point of
// its surface lies between this and 1.
double UnitSphereInradius(const TBodySphereStep& step) {
  const TQuadricShape shape = SphereGeometry(1.0, step.Slices, step.Stacks);
  double least = 1;
  for (std::size_t t = 0; t + 2 < shape.Triangles.size(); t += 3) {
    const float* a = shape.Distinct[shape.Triangles[t]].Position;
    const float* b = shape.Distinct[shape.Triangles[t + 1]].Position;
    const float* c = shape.Distinct[shape.Triangles[t + 2]].Position;
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                         u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length < 1e-9) continue;  // the poles' triangles of no area
    least = std::min(least, std::fabs(n[0] * a[0] + n[1] * a[1] + n[2] * a[2]) / length);
  }
  return least;
}

std::size_t TrianglesOf(const TBodySphereStep& step) {
  return SphereGeometry(1.0, step.Slices, step.Stacks).Triangles.size() / 3;
}

TEST(DetailLevel, EachCoarserBodySphereStaysWithinAPixelOfTheFinestUpToItsLargestSize) {
  // The steps run from the finest (GLU's 6 by 6 of old) down, each with fewer triangles than
  // the one before, the last down to nothing.
  const auto& steps = BodySphereSteps;
  EXPECT_EQ(steps[0].Slices, 6);
  EXPECT_EQ(steps[0].Stacks, 6);
  EXPECT_EQ(steps[std::size(steps) - 1].FromPixels, 0);
  const double finest = UnitSphereInradius(steps[0]);
  for (std::size_t k = 1; k < std::size(steps); ++k) {
    EXPECT_LT(TrianglesOf(steps[k]), TrianglesOf(steps[k - 1]));
    EXPECT_LT(steps[k].FromPixels, steps[k - 1].FromPixels);
    // At the largest radius it is drawn with, the coarser sphere's faces sink at most this much
    // further in than the finest sphere's.
    const double largest = steps[k - 1].FromPixels;
    EXPECT_LT((finest - UnitSphereInradius(steps[k])) * largest, 1.0)
        << steps[k].Slices << " by " << steps[k].Stacks << " up to " << largest << " px";
  }
}

TEST_F(GlTest, BodySpheresGetCoarserFartherOffAndInASmallerDrawing) {
  // A sphere of radius 1 spans perUnit / (distance - 1) pixels at a height of 180.
  const double perUnit = 90 / std::tan(25.0 * M_PI / 180);
  const auto stepAt = [&](int height, double distance) {
    return BodySphereStep(LevelFor(height).PixelRadius(0, 0, -distance, 1));
  };
  EXPECT_EQ(stepAt(180, 1 + perUnit / 10), 0u);  // 10 px
  EXPECT_EQ(stepAt(180, 1 + perUnit / 5), 1u);   // 5 px
  EXPECT_EQ(stepAt(180, 1 + perUnit / 3), 2u);   // 3 px
  EXPECT_EQ(stepAt(180, 1 + perUnit / 1), 3u);   // 1 px
  // The 10 px sphere drawn at a height of 90 (a render scale of one half) spans 5 px.
  EXPECT_EQ(stepAt(90, 1 + perUnit / 10), 1u);
  // At 1280x720 the same sphere spans four times as many pixels as at a height of 180.
  EXPECT_EQ(stepAt(720, 1 + perUnit / 3), 0u);
  // A sphere around the eye is as large as can be.
  EXPECT_EQ(stepAt(180, 0.5), 0u);
}

// A hair of ten points one unit apart along x at the given depth before the eye, the point
// `raised` (if any) lifted by `lift` units.
std::vector<TWlosPoint> Hair(double depth, int raised = -1, double lift = 0) {
  std::vector<TWlosPoint> points;
  for (int i = 0; i < 10; ++i) {
    TWlosPoint p{};
    p.X = i - 5;
    p.Y = i == raised ? lift : 0;
    p.Z = -depth;
    points.push_back(p);
  }
  return points;
}

struct THairCase {
  const char* Name;
  int Height;  // of the drawing
  double Depth;
  int Raised;
  double Lift;
  std::size_t First;
  std::size_t Joined;
};

TEST_F(GlTest, HairLinksAreJoinedOnlyWhereTheHairIsThinAndStraightOnTheWindow) {
  // At a height of 180 a unit at depth d spans about 193 / d pixels: the tube's radius of 0.2
  // spans 0.08 px at depth 500 and 1.9 px at depth 20.
  const THairCase cases[] = {
      {"far and straight: as many as may be", 180, 500, -1, 0, 0, MostHairLinksJoined},
      {"far and straight, near its end: what is left", 180, 500, -1, 0, 7, 2},
      {"far, the last link alone", 180, 500, -1, 0, 8, 1},
      {"far, a bend of a sixth of a pixel is smooth", 180, 500, 2, 0.45, 0, MostHairLinksJoined},
      {"far, a bend of a pixel stops the tube before it", 180, 500, 3, 2.6, 0, 2},
      {"far, a bend at the next point: one link", 180, 500, 1, 2.6, 0, 1},
      {"near: the tube is thick", 180, 20, -1, 0, 0, 1},
      {"0.6 px thick in a full-size drawing", 180, 64.5, -1, 0, 0, 1},
      {"0.3 px thick in a drawing of half the height", 90, 64.5, -1, 0, 0, MostHairLinksJoined},
  };
  for (const THairCase& c : cases) {
    const TDetailLevel level = LevelFor(c.Height);
    EXPECT_EQ(HairLinksJoined(level, Hair(c.Depth, c.Raised, c.Lift), c.First), c.Joined)
        << c.Name;
  }
  // The view moved with the hair: drawn one unit nearer, the same hair counts as nearer.
  const TDetailLevel level = LevelFor(180);
  EXPECT_NEAR(level.Moved(0, 0, 1).PixelRadius(0, 0, -101, 1), level.PixelRadius(0, 0, -100, 1),
              1e-6);
  // Before any frame, nothing is joined.
  EXPECT_EQ(HairLinksJoined(TDetailLevel(), Hair(500), 0), 1u);
}

}  // namespace
