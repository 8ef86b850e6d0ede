// Triangles reported as covering no pixel centre, checked against what Mesa actually draws.

#include "render/pixel_coverage.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "gl_fixture.h"

namespace {

// A small window with an offset viewport, so that the viewport's origin is exercised too.
constexpr int ViewX = 7, ViewY = 5, ViewWidth = 64, ViewHeight = 48;

using TVertex = std::array<GLfloat, 3>;
using TTriangle = std::array<TVertex, 3>;

class PixelCoverageTest : public GlTest {
 protected:
  void SetUp() override {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(50, double(ViewWidth) / ViewHeight, 0.2, 1000);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // An oblique view of a world far from the origin, as the scene's camera has.
    gluLookAt(612.3, 148.7, -341.9, 300.1, 60.2, -120.4, 0, 1, 0);
    glViewport(ViewX, ViewY, ViewWidth, ViewHeight);
    for (GLenum off : {GL_LIGHTING, GL_TEXTURE_2D, GL_FOG, GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE})
      glDisable(off);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColor4f(1, 1, 1, 1);
  }

  void TearDown() override {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
  }

  static bool MayCover(const TTriangle& t) {
    double reach = 0;
    for (const TVertex& v : t)
      for (GLfloat c : v) reach = std::max(reach, double{std::fabs(c)});
    const TWindowProjection projection = TWindowProjection::Current(reach);
    EXPECT_TRUE(projection.Usable());
    return TriangleMayCoverAPixel(projection.Project(t[0].data()), projection.Project(t[1].data()),
                                  projection.Project(t[2].data()));
  }

  // The same, with the vertices placed through the world box around them, as batches do.
  static bool MayCoverWithinItsBox(const TTriangle& t) {
    double reach = 0, low[3], high[3];
    for (int a = 0; a < 3; ++a) {
      low[a] = std::min({t[0][a], t[1][a], t[2][a]});
      high[a] = std::max({t[0][a], t[1][a], t[2][a]});
      reach = std::max({reach, std::fabs(low[a]), std::fabs(high[a])});
    }
    const TWindowProjection projection = TWindowProjection::Current(reach);
    const TWindowBox box = projection.Project(low, high);
    if (!box.Known) return true;
    return TriangleMayCoverAPixel(projection.ProjectWithin(t[0].data(), box),
                                  projection.ProjectWithin(t[1].data(), box),
                                  projection.ProjectWithin(t[2].data(), box));
  }

  // Whether GL writes any pixel for the triangle alone.
  static bool Draws(const TTriangle& t) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_TRIANGLES);
    for (const TVertex& v : t) glVertex3fv(v.data());
    glEnd();
    std::vector<std::uint8_t> pixels(std::size_t{ViewWidth} * ViewHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(ViewX, ViewY, ViewWidth, ViewHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t b) { return b != 0; });
  }

  // The world point GL shows at window position (x, y) (pixels from the viewport's corner) at
  // the given depth (0 near .. 1 far).
  static TVertex AtWindow(double x, double y, double depth) {
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0, wy = 0, wz = 0;
    gluUnProject(ViewX + x, ViewY + y, depth, model, projection, viewport, &wx, &wy, &wz);
    return {static_cast<GLfloat>(wx), static_cast<GLfloat>(wy), static_cast<GLfloat>(wz)};
  }
};

// Thousands of small triangles and slivers at random places and depths: none that Mesa draws
// may be reported empty, and a good share of the ones it does not draw are found.
TEST_F(PixelCoverageTest, NoTriangleMesaDrawsIsReportedEmpty) {
  std::mt19937 random(2024);
  std::uniform_real_distribution<double> unit(0, 1);
  int empty = 0, drawnNothing = 0;
  constexpr int Cases = 3000;
  for (int i = 0; i < Cases; ++i) {
    const double depth = 0.9 + 0.0999 * unit(random);  // from near the eye to the far reaches
    const double x = 2 + (ViewWidth - 4) * unit(random), y = 2 + (ViewHeight - 4) * unit(random);
    // Sides from a hundredth of a pixel to three pixels; every fourth a needle.
    const double size = std::pow(10.0, -2 + 2.5 * unit(random));
    const double thin = i % 4 == 0 ? 0.01 : 1.0;
    const double angle = 6.283185307179586 * unit(random);
    const double ux = std::cos(angle), uy = std::sin(angle);
    const TTriangle t = {
        AtWindow(x, y, depth),
        AtWindow(x + size * ux, y + size * uy, depth + 1e-4 * unit(random)),
        AtWindow(x + size * (ux * unit(random) - uy * thin * unit(random)),
                 y + size * (uy * unit(random) + ux * thin * unit(random)), depth)};
    const bool may = MayCover(t);
    const bool draws = Draws(t);
    if (draws) {
      EXPECT_TRUE(may) << "case " << i << ": Mesa draws a triangle reported empty";
      EXPECT_TRUE(MayCoverWithinItsBox(t))
          << "case " << i << ": Mesa draws a triangle reported empty through its box";
    } else {
      ++drawnNothing;
    }
    if (!may) ++empty;
  }
  // Slack keeps some triangles that draw nothing; most of them must still be found.
  EXPECT_GT(empty, drawnNothing / 2) << empty << " reported empty of " << drawnNothing
                                     << " that draw nothing";
}

struct TWindowTriangle {
  const char* Name;
  double X[3], Y[3];  // pixels from the viewport's corner; centres at half-integers
  bool MayCover;
};

// Triangles placed against the pixel centres on purpose, at a middle depth.
TEST_F(PixelCoverageTest, TrianglesAgainstPixelCentres) {
  const TWindowTriangle cases[] = {
      {"inside one pixel, off its centre", {10.05, 10.4, 10.1}, {20.6, 20.7, 20.95}, false},
      {"across a pixel corner, between four centres", {9.8, 10.2, 10.1}, {19.9, 19.85, 20.2}, false},
      {"corner on a centre", {10.5, 10.9, 10.7}, {20.5, 20.6, 20.9}, true},
      {"edge through a centre", {10.2, 10.8, 10.5}, {20.5, 20.5, 20.9}, true},
      {"needle through a centre", {9.0, 12.0, 12.0}, {20.49, 20.51, 20.515}, true},
      {"needle between two rows of centres", {3.0, 40.0, 40.0}, {20.9, 20.95, 20.97}, false},
      // Its box holds two centres; each lies a quarter of a pixel or more outside it.
      {"diagonal sliver passing between centres", {9.6, 11.4, 9.7}, {20.0, 21.8, 20.0}, false},
      {"all three corners on one centre", {10.5, 10.5, 10.5}, {20.5, 20.5, 20.5}, true},
      {"large", {5, 50, 20}, {5, 10, 40}, true},
  };
  for (const TWindowTriangle& c : cases) {
    const TTriangle t = {AtWindow(c.X[0], c.Y[0], 0.99), AtWindow(c.X[1], c.Y[1], 0.99),
                         AtWindow(c.X[2], c.Y[2], 0.99)};
    EXPECT_EQ(MayCover(t), c.MayCover) << c.Name;
    if (!c.MayCover) {
      EXPECT_FALSE(Draws(t)) << c.Name << ": the case itself is wrong";
    }
  }
}

// Which side a window triangle turns to the eye, counter-clockwise being the front: only a
// triangle whose back shows wherever within their slack GL puts its corners counts as turned
// away.
TEST(TriangleShowsItsBack, OnlyWhenNoCornerWithinItsSlackCouldTurnIt) {
  struct TCase {
    const char* Name;
    double X[3], Y[3];
    double Slack;
    int FrontSign;
    bool Back;
  } cases[] = {
      {"counter-clockwise", {0, 10, 0}, {0, 0, 10}, 0.1, 1, false},
      {"clockwise", {0, 0, 10}, {0, 10, 0}, 0.1, 1, true},
      {"clockwise with the front mirrored", {0, 0, 10}, {0, 10, 0}, 0.1, -1, false},
      {"counter-clockwise with the front mirrored", {0, 10, 0}, {0, 0, 10}, 0.1, -1, true},
      {"clockwise but near edge-on", {0, 5, 10}, {0, 0.02, 0}, 0.1, 1, false},
      {"clockwise and thin, beyond the slack", {0, 5, 10}, {0, 1, 0}, 0.1, 1, true},
      {"no side named", {0, 0, 10}, {0, 10, 0}, 0.1, 0, false},
  };
  for (const TCase& c : cases) {
    TWindowPoint p[3];
    for (int i = 0; i < 3; ++i) {
      p[i].X = c.X[i];
      p[i].Y = c.Y[i];
      p[i].Slack = c.Slack;
      p[i].Known = true;
    }
    EXPECT_EQ(TriangleShowsItsBack(p[0], p[1], p[2], c.FrontSign), c.Back) << c.Name;
    p[1].Known = false;
    EXPECT_FALSE(TriangleShowsItsBack(p[0], p[1], p[2], c.FrontSign)) << c.Name << ", unknown";
  }
}

TEST_F(PixelCoverageTest, TrianglesGlClipsAreKept) {
  const TVertex far = AtWindow(10.1, 20.6, 0.99), farRight = AtWindow(10.3, 20.7, 0.99);
  // Behind the eye: the camera looks from (612.3, 148.7, -341.9) toward smaller x.
  const TTriangle behind = {far, farRight, TVertex{700, 150, -350}};
  EXPECT_TRUE(MayCover(behind));
  // Past the far plane.
  const TVertex beyond = AtWindow(10.2, 20.9, 1.5);
  EXPECT_TRUE(MayCover(TTriangle{far, farRight, beyond}));
  // Far off to the side, where GL clips against the window's edges.
  EXPECT_TRUE(MayCover(TTriangle{far, farRight, AtWindow(400, 20.6, 0.99)}));
}

TEST_F(PixelCoverageTest, NothingIsReportedEmptyUnlessPolygonsAreFilledSharply) {
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  EXPECT_FALSE(TWindowProjection::Current(1000).Usable());
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPolygonMode(GL_BACK, GL_POINT);
  EXPECT_FALSE(TWindowProjection::Current(1000).Usable());
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_POLYGON_SMOOTH);
  EXPECT_FALSE(TWindowProjection::Current(1000).Usable());
  glDisable(GL_POLYGON_SMOOTH);
  EXPECT_TRUE(TWindowProjection::Current(1000).Usable());
}

}  // namespace
