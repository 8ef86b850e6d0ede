// Billboards: the corners they draw and the texture state they hand back.

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "render/billboards.h"
#include "render/texture_loader.h"

namespace {

struct TCorner {
  float X, Y, S, T;  // window position relative to the viewport centre; texture coordinate
};

// Feedback gives the window position and the texture coordinate (after the texture matrix) of
// every vertex GL would rasterise.
std::vector<std::vector<TCorner>> FeedbackPolygons(double angle) {
  std::vector<GLfloat> buffer(4096);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  DrawBillboard(0, 0, 0, 2, TVector3f{1, 0, 0}, TVector3f{0, 1, 0}, angle);
  const GLint used = glRenderMode(GL_RENDER);

  // In RGBA mode a vertex is x, y, z, four colour and four texture values.
  constexpr int VertexFloats = 3 + 4 + 4;
  std::vector<std::vector<TCorner>> polygons;
  for (GLint i = 0; i < used;) {
    const GLint token = static_cast<GLint>(buffer[i++]);
    if (token != GL_POLYGON_TOKEN) {
      ADD_FAILURE() << "unexpected feedback token " << token;
      break;
    }
    const int count = static_cast<int>(buffer[i++]);
    std::vector<TCorner> polygon;
    for (int v = 0; v < count; ++v, i += VertexFloats) {
      const GLfloat* p = &buffer[i];
      polygon.push_back({p[0] - TestWidth / 2.0f, p[1] - TestHeight / 2.0f, p[7], p[8]});
    }
    polygons.push_back(polygon);
  }
  return polygons;
}

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

GLint BoundWrap(GLenum which) {
  GLint v = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, which, &v);
  return v;
}

bool TextureMatrixIs(const std::array<GLfloat, 16>& want) {
  std::array<GLfloat, 16> m;
  glGetFloatv(GL_TEXTURE_MATRIX, m.data());
  for (int i = 0; i < 16; ++i) {
    if (!Near(m[i], want[i])) return false;
  }
  return true;
}

constexpr std::array<GLfloat, 16> Identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct TBillboardCase {
  double Angle;
  std::array<TCorner, 4> Corners;  // in drawing order
};

void PrintTo(const TBillboardCase& c, std::ostream* os) { *os << "angle " << c.Angle; }

class BillboardTest : public GlTest, public ::testing::WithParamInterface<TBillboardCase> {};

}  // namespace

TEST_P(BillboardTest, DrawsAFrontFacingSquareWithItsPictureTurnedByTheTextureMatrix) {
  StartWorld(3);
  PixelProjection();
  glEnable(GL_CULL_FACE);  // a back-facing square would vanish from the feedback
  glCullFace(GL_BACK);
  TextureOn(TTextureSlot::Babel);
  const auto polygons = FeedbackPolygons(GetParam().Angle);
  glDisable(GL_CULL_FACE);
  TextureOff();

  // However GL splits the quad, every vertex is one of the four corners, all four appear, and
  // each piece winds counter-clockwise.
  std::array<bool, 4> seen{};
  for (const auto& polygon : polygons) {
    double area = 0;
    for (std::size_t v = 0; v < polygon.size(); ++v) {
      const TCorner& a = polygon[v];
      const TCorner& b = polygon[(v + 1) % polygon.size()];
      area += a.X * b.Y - b.X * a.Y;
      bool known = false;
      for (int k = 0; k < 4; ++k) {
        const TCorner& c = GetParam().Corners[k];
        if (Near(a.X, c.X) && Near(a.Y, c.Y)) {
          known = true;
          seen[k] = true;
          EXPECT_TRUE(Near(a.S, c.S) && Near(a.T, c.T))
              << "corner (" << c.X << ", " << c.Y << ") has texture (" << a.S << ", " << a.T
              << "), wanted (" << c.S << ", " << c.T << ")";
        }
      }
      EXPECT_TRUE(known) << "stray vertex (" << a.X << ", " << a.Y << ")";
    }
    EXPECT_GT(area, 0) << "a piece winds clockwise";
  }
  EXPECT_EQ(seen, (std::array<bool, 4>{true, true, true, true}));
}

// The corners bubbles are batched from: the same square, the same turn of the picture, without
// the texture matrix.
TEST_P(BillboardTest, CornersForArraysCarryTheTurnInTheirTextureCoordinates) {
  TBillboardCorner corners[4];
  BillboardCorners(0, 0, 0, 2, TVector3f{1, 0, 0}, TVector3f{0, 1, 0}, GetParam().Angle, corners);
  for (int k = 0; k < 4; ++k) {
    const TCorner& want = GetParam().Corners[k];
    EXPECT_TRUE(Near(corners[k].Position[0], want.X) && Near(corners[k].Position[1], want.Y) &&
                Near(corners[k].TexCoord[0], want.S) && Near(corners[k].TexCoord[1], want.T))
        << "corner " << k;
  }
}

// At an odd angle, against what GL's texture matrix makes of the same square.
TEST_F(GlTest, CornersForArraysMatchTheTextureMatrixAtAnyAngle) {
  StartWorld(3);
  PixelProjection();
  TextureOn(TTextureSlot::Babel);
  for (double angle : {-37.5, 123.0, 271.25}) {
    TBillboardCorner corners[4];
    BillboardCorners(0, 0, 0, 2, TVector3f{1, 0, 0}, TVector3f{0, 1, 0}, angle, corners);
    int matched = 0;
    for (const auto& polygon : FeedbackPolygons(angle)) {
      for (const TCorner& v : polygon) {
        for (const TBillboardCorner& c : corners) {
          if (!Near(v.X, c.Position[0]) || !Near(v.Y, c.Position[1])) continue;
          ++matched;
          EXPECT_TRUE(Near(v.S, c.TexCoord[0]) && Near(v.T, c.TexCoord[1]))
              << "angle " << angle << ": GL (" << v.S << ", " << v.T << "), ours ("
              << c.TexCoord[0] << ", " << c.TexCoord[1] << ")";
        }
      }
    }
    EXPECT_GE(matched, 4) << "angle " << angle;
  }
  TextureOff();
}

INSTANTIATE_TEST_SUITE_P(
    Angles, BillboardTest,
    ::testing::Values(
        TBillboardCase{0, {{{-2, -2, 0, 0}, {2, -2, 1, 0}, {2, 2, 1, 1}, {-2, 2, 0, 1}}}},
        // A quarter turn about the picture's centre moves each texture corner to the next.
        TBillboardCase{90, {{{-2, -2, 1, 0}, {2, -2, 1, 1}, {2, 2, 0, 1}, {-2, 2, 0, 0}}}}),
    [](const ::testing::TestParamInfo<TBillboardCase>& info) {
      return "Angle" + std::to_string(static_cast<int>(info.param.Angle));
    });

TEST_F(GlTest, BillboardHandsBackModelViewAnUnturnedPictureAndRepeatingWrap) {
  StartWorld(3);
  TextureOn(TTextureSlot::Swiatlo);
  for (double angle : {0.0, 90.0, -37.5}) {
    glMatrixMode(GL_MODELVIEW);
    DrawBillboard(1, 2, 3, 5, TVector3f{1, 0, 0}, TVector3f{0, 1, 0}, angle);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW) << "angle " << angle;
    EXPECT_TRUE(TextureMatrixIs(Identity)) << "angle " << angle;
    EXPECT_EQ(BoundWrap(GL_TEXTURE_WRAP_S), GL_REPEAT) << "angle " << angle;
    EXPECT_EQ(BoundWrap(GL_TEXTURE_WRAP_T), GL_REPEAT) << "angle " << angle;
  }
  TextureOff();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlTest, UnturnedBillboardLeavesTheTextureMatrixAlone) {
  StartWorld(3);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glScalef(2, 3, 1);
  glMatrixMode(GL_MODELVIEW);
  DrawBillboard(0, 0, 0, 1, TVector3f{1, 0, 0}, TVector3f{0, 1, 0}, 0);
  std::array<GLfloat, 16> scaled = Identity;
  scaled[0] = 2;
  scaled[5] = 3;
  EXPECT_TRUE(TextureMatrixIs(scaled));
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

// A turned picture's corners reach past its edges, where the clamped wrap gives the picture's
// clear edge texels: a turned glow or eye lights nothing there, whatever the picture holds
// inside. A square drawn before its wrap is clamped repeats the picture instead and lights
// those corners with the far side of the glow.
struct TClampCase {
  GLenum BlendDestination;  // GL_ONE: a light shaft's glow; GL_ONE_MINUS_SRC_ALPHA: an eye
  double Angle;
};

TEST_F(GlTest, TurnedPictureLightsNothingBeyondItsEdges) {
  const TClampCase cases[] = {{GL_ONE, 45}, {GL_ONE, -30}, {GL_ONE_MINUS_SRC_ALPHA, 160}};
  StartWorld(3);
  PixelProjection();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glEnable(GL_BLEND);
  TextureOn(TTextureSlot::Swiatlo);
  GLint pictureSize = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &pictureSize);
  ASSERT_GT(pictureSize, 0);
  // Larger on the screen than the picture, so that its largest level is the one drawn.
  constexpr double HalfSize = 80;
  ASSERT_LT(pictureSize, 2 * HalfSize);
  // Two texels past an edge, linear filtering reaches no texel inside it.
  const double beyond = 2.0 / pictureSize;

  for (const TClampCase& c : cases) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlendFunc(GL_SRC_ALPHA, c.BlendDestination);
    glColor4f(1, 1, 1, 1);
    DrawBillboard(0, 0, 0, HalfSize, TVector3f{1, 0, 0}, TVector3f{0, 1, 0}, c.Angle);
    const RgbImage image = ReadFramePixels(TestWidth, TestHeight);

    const double radians = static_cast<GLfloat>(c.Angle) * (3.14159265358979323846 / 180.0);
    const double cs = std::cos(radians), sn = std::sin(radians);
    int corners = 0, litCorners = 0, brightest = 0;
    for (int row = 0; row < TestHeight; ++row) {
      for (int column = 0; column < TestWidth; ++column) {
        // The pixel's centre in the square's units, and the picture's point it shows.
        const double x = column + 0.5 - TestWidth / 2.0;
        const double y = (TestHeight - 1 - row) + 0.5 - TestHeight / 2.0;
        if (std::fabs(x) >= HalfSize - 1 || std::fabs(y) >= HalfSize - 1) continue;
        const double ds = (x + HalfSize) / (2 * HalfSize) - 0.5;
        const double dt = (y + HalfSize) / (2 * HalfSize) - 0.5;
        const double s = cs * ds - sn * dt + 0.5, t = sn * ds + cs * dt + 0.5;
        const std::uint8_t* p = image.At(column, row);
        const int value = std::max({p[0], p[1], p[2]});
        brightest = std::max(brightest, value);
        if (s > -beyond && s < 1 + beyond && t > -beyond && t < 1 + beyond) continue;
        ++corners;
        if (value != 0) ++litCorners;
      }
    }
    EXPECT_GT(brightest, 100) << "angle " << c.Angle << ": the glow was not drawn";
    EXPECT_GT(corners, 500) << "angle " << c.Angle;
    EXPECT_EQ(litCorners, 0) << "angle " << c.Angle << ": of " << corners
                             << " pixels beyond the picture's edges";
  }
  TextureOff();
  glDisable(GL_BLEND);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
