// Spines and hair tubes are drawn from compiled lists; they must look exactly like the GLU
// shapes they stand for.

#include <GL/gl.h>
#include <GL/glu.h>

#include <memory>

#include "gl_fixture.h"
#include "render/caterpillar_drawing.h"
#include "render/jellyfish_drawing.h"
#include "render/materials.h"
#include "render/renderer.h"
#include "render/spine_cache.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

// A spiny caterpillar across the view, with sizes varied along the body.
TWaz& AddSpinyCaterpillar() {
  auto c = std::make_unique<TWaz>();
  c->Segments.resize(24);
  for (std::size_t i = 0; i < c->Segments.size(); ++i) {
    TWazSegment& s = c->Segments[i];
    s.X = 25 - 2.2 * i;
    s.Y = 0;
    s.Z = -45;
    s.Yaw = 10.0 * i;
    s.Radius = 2 + (i % 3) * 0.7;
    s.Colour = {0.6f, 0.3f, 0.2f, 1};
    s.Specular = {0.5f, 0.5f, 0.5f, 1};
    s.SpineCount = 3 + i % 4;
    s.SpineWidth = 0.4 + i % 2;
    s.SpineLength = 3 + i % 5;
  }
  c->JawAngle = 70;
  World.CaterpillarList.push_back(std::move(c));
  return *World.CaterpillarList.back();
}

void LitQuietScene() {
  World.ShowFloor = true;
  World.ShowSurface = false;
  World.CameraEye = {0, 0, 0, 0};
  World.CameraLookAt = {0, 0, -100, 0};
  World.WaterColour = {0.7f, 0.7f, 0.8f, 0};
}

int PixelsThatDiffer(const RgbImage& a, const RgbImage& b) {
  int count = 0;
  for (std::size_t i = 0; i < a.Pixels.size(); i += 3) {
    count += a.Pixels[i] != b.Pixels[i] || a.Pixels[i + 1] != b.Pixels[i + 1] ||
             a.Pixels[i + 2] != b.Pixels[i + 2];
  }
  return count;
}

const std::vector<std::pair<std::string, std::int32_t>> Quiet = {
    {"MaxWezy", 0}, {"DymCoKtory", 0}, {"Swiatla", 0}};

}  // namespace

// A dying caterpillar's spines are drawn straight from GLU; a living one's from the cache. With
// the same sizes the two pictures must not differ in a single pixel.
TEST_F(GlTest, CachedSpinesLookExactlyLikeFreshlyGeneratedOnes) {
  StartWorld(31, Quiet);
  LitQuietScene();
  const RgbImage empty = RenderPicture();
  TWaz& c = AddSpinyCaterpillar();
  const RgbImage cached = RenderPicture();
  ASSERT_GT(PixelsThatDiffer(cached, empty), 2000) << "the caterpillar should fill part of the view";
  c.DyingCounter = 5;
  const RgbImage fresh = RenderPicture();
  EXPECT_EQ(cached.Pixels, fresh.Pixels);
}

TEST_F(GlTest, SpineListsAreReusedAcrossFramesAndNotMadeForDyingCaterpillars) {
  StartWorld(32, Quiet);
  LitQuietScene();
  TWaz& c = AddSpinyCaterpillar();
  RenderFrame(ReadWorld());
  const int afterFirst = CachedSpineCount();
  RenderFrame(ReadWorld());
  EXPECT_EQ(CachedSpineCount(), afterFirst) << "the same sizes compiled again";

  c.DyingCounter = 1;
  for (TWazSegment& s : c.Segments) s.Radius += 0.25;
  RenderFrame(ReadWorld());
  EXPECT_EQ(CachedSpineCount(), afterFirst) << "a dying caterpillar's sizes were cached";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The hair tubes of a bell against the same tubes drawn with gluCylinder of their full length.
TEST_F(GlTest, HairTubesLookLikeGluCylindersOfTheirLength) {
  StartWorld(33, Quiet);
  LitQuietScene();
  const RgbImage empty = RenderPicture();
  auto bell = std::make_unique<TRobak>();
  bell->Kind = TJellyfishKind::Bell;
  bell->X = 0;
  bell->Y = 0;
  bell->Z = 300;  // the body behind the camera; only the hairs hang in view
  bell->Size = 3;
  bell->Colour = {0.8f, 0.8f, 0.9f, 1};
  bell->Hairs.assign(1, TWlos{});
  for (int k = 0; k < 12; ++k) {
    bell->Hairs[0].Points.push_back({3.0 * k - 15, 8 - 1.7 * k + (k % 3), -40.0 - k, 1});
  }
  bell->Hairs[0].Points.push_back(bell->Hairs[0].Points.back());  // a link of length 0
  const TVector4f colour = bell->Colour;
  const std::vector<TWlosPoint> points = bell->Hairs[0].Points;
  World.JellyfishList.push_back(std::move(bell));
  const RgbImage listed = RenderPicture();
  ASSERT_GT(PixelsThatDiffer(listed, empty), 50) << "the hairs should show";

  // The same frame again, with the hairs drawn by hand straight from GLU, through a quadric set
  // up as the renderer sets up its own.
  World.JellyfishList.clear();
  GLUquadric* quadric = gluNewQuadric();
  gluQuadricTexture(quadric, GL_TRUE);
  gluQuadricOrientation(quadric, GLU_OUTSIDE);
  for (int f = 0; f < 2; ++f) {
    RenderFrame(ReadWorld());
    glEnable(GL_BLEND);
    SetMaterialSpecular(colour, TVector4f{1, 1, 1, 1}, 110);
    for (std::size_t k = 1; k < points.size(); ++k) {
      const TWlosPoint& p = points[k];
      const TWlosPoint& q = points[k - 1];
      glPushMatrix();
      glTranslatef(float(p.X - 1), float(p.Y - 1), float(p.Z - 1));
      double yaw = 0, pitch = 0;
      AnglesBetween(MakeVector4(p.X, p.Y, p.Z), MakeVector4(q.X, q.Y, q.Z), yaw, pitch);
      glRotatef(float(yaw), 0, -1, 0);
      glRotatef(float(pitch), 1, 0, 0);
      const double dx = p.X - q.X, dy = p.Y - q.Y, dz = p.Z - q.Z;
      gluCylinder(quadric, 0.2, 0.2, SafeSqrt(dx * dx + dy * dy + dz * dz), 3, 1);
      glPopMatrix();
    }
    glDisable(GL_BLEND);
  }
  gluDeleteQuadric(quadric);
  const RgbImage direct = ReadFramePixels(TestWidth, TestHeight);
  EXPECT_EQ(listed.Pixels, direct.Pixels);
}
