// Near bubbles take the bubble picture without its mipmaps: the same pixels, drawn cheaper.

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gl_fixture.h"
#include "render/billboard_footprint.h"
#include "render/billboards.h"
#include "render/texture_loader.h"

namespace {

constexpr GLint OwnClamp = 0;  // ClampBoundTexture's choice

// One bubble of half side `size`, turned by `angle`, added onto black as the bubble pass adds it,
// its picture clamped with `wrap`.
std::vector<std::uint8_t> BubblePixels(TTextureSlot picture, double size, double angle,
                                       GLint wrap = OwnClamp) {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glColor4f(0.9f, 0.8f, 1.0f, 0.7f);
  TextureOn(picture);
  TBillboardCorner corners[4];
  BillboardCorners(0.3, -0.2, 0, size, TVector3f{1, 0, 0}, TVector3f{0, 1, 0}, angle, corners);
  ClampBoundTexture(true);
  if (wrap != OwnClamp) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }
  glBegin(GL_QUADS);
  for (const TBillboardCorner& c : corners) {
    glTexCoord2fv(c.TexCoord);
    glVertex3fv(c.Position);
  }
  glEnd();
  ClampBoundTexture(false);
  TextureOff();
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  std::vector<std::uint8_t> pixels(std::size_t{TestWidth} * TestHeight * 4);
  glReadPixels(0, 0, TestWidth, TestHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

}  // namespace

TEST(LargestLevel, IsAllThatASquareSamplesFromThreeQuartersOfAPixelATexel) {
  struct Case {
    double Side;
    int PictureSize;
    bool OnlyLargest;
  };
  for (const Case c : {Case{96, 128, true}, Case{95.9, 128, false}, Case{400, 128, true},
                       Case{12, 16, true}, Case{0, 128, false}, Case{500, 0, false}}) {
    EXPECT_EQ(SamplesOnlyTheLargestLevel(c.Side, c.PictureSize), c.OnlyLargest)
        << c.Side << " pixels for " << c.PictureSize << " texels";
  }
}

TEST_F(GlTest, FootprintIsTheShorterSideOnTheWindowAndNothingBehindTheEye) {
  StartWorld(3);
  PixelProjection();
  TBillboardCorner corners[4];
  // Under the pixel projection a half side of 2 is 4 pixels, however the picture is turned.
  BillboardCorners(5, 5, 0, 2, TVector3f{1, 0, 0}, TVector3f{0, 1, 0}, 33, corners);
  EXPECT_NEAR(TBillboardFootprint::Current().ShorterSide(corners), 4, 1e-5);
  // Stretched sideways, the shorter side is the upright one.
  BillboardCorners(5, 5, 0, 2, TVector3f{3, 0, 0}, TVector3f{0, 1, 0}, 0, corners);
  EXPECT_NEAR(TBillboardFootprint::Current().ShorterSide(corners), 4, 1e-5);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(50, double{TestWidth} / TestHeight, 0.2, 2000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Twice as far, half as large.
  BillboardCorners(0, 0, -10, 1, TVector3f{1, 0, 0}, TVector3f{0, 1, 0}, 0, corners);
  const double near = TBillboardFootprint::Current().ShorterSide(corners);
  BillboardCorners(0, 0, -20, 1, TVector3f{1, 0, 0}, TVector3f{0, 1, 0}, 0, corners);
  EXPECT_NEAR(TBillboardFootprint::Current().ShorterSide(corners), near / 2, 1e-6 * near);
  BillboardCorners(0, 0, 10, 1, TVector3f{1, 0, 0}, TVector3f{0, 1, 0}, 0, corners);
  EXPECT_EQ(TBillboardFootprint::Current().ShorterSide(corners), 0);
}

// From the bound up, GL samples only the largest level of the mipmapped picture, so the twin
// without mipmaps lights the very same pixels by the very same amounts. Well below the bound
// the two differ, which is why far bubbles keep the mipmaps.
TEST_F(GlTest, NearBubblesDrawTheSamePixelsWithThePictureWithoutMipmaps) {
  StartWorld(3);
  PixelProjection();
  const int picture = PictureSize(TTextureSlot::BabelMagnified);
  ASSERT_EQ(picture, PictureSize(TTextureSlot::Babel));
  ASSERT_GT(picture, 0);
  for (const double side : {0.75 * picture, 0.9 * picture, 1.0 * picture, 1.3 * picture}) {
    ASSERT_TRUE(SamplesOnlyTheLargestLevel(side, picture));
    for (const double angle : {0.0, 27.0}) {
      EXPECT_EQ(BubblePixels(TTextureSlot::Babel, side / 2, angle),
                BubblePixels(TTextureSlot::BabelMagnified, side / 2, angle))
          << side << " pixels across, turned " << angle;
    }
  }
  const double far = 0.2 * picture;
  EXPECT_NE(BubblePixels(TTextureSlot::Babel, far / 2, 0),
            BubblePixels(TTextureSlot::BabelMagnified, far / 2, 0));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The pictures drawn clamped are clear along their edges, so clamping to the edge texels (GL 1.2)
// lights the same pixels as GL 1.1's clamp, which blends the outermost half texel with the clear
// border. Software GL filters an edge-clamped picture on its faster path, in eight-bit steps,
// which rounds a level or two differently here and there.
TEST_F(GlTest, ClampingToTheEdgeDrawsWhatGl11ClampDraws) {
  StartWorld(3);
  PixelProjection();
  for (const TTextureSlot picture : {TTextureSlot::BabelMagnified, TTextureSlot::Swiatlo}) {
    for (const double angle : {0.0, 45.0, 200.0}) {
      const auto ours = BubblePixels(picture, 70, angle);
      const auto gl11 = BubblePixels(picture, 70, angle, GL_CLAMP);
      ASSERT_EQ(ours.size(), gl11.size());
      int largest = 0;
      for (std::size_t i = 0; i < ours.size(); ++i) {
        largest = std::max(largest, std::abs(int{ours[i]} - int{gl11[i]}));
      }
      EXPECT_LE(largest, 2) << "picture " << static_cast<int>(picture) << ", turned " << angle;
    }
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
