// Batches leave out the triangles of a closed shape that turn their back to the eye, where the
// shape's own front hides them, and the sea floor and the surface leave out their side turned
// away from the water while the eye sees only the water side. Each case draws one shape, lit from the eye's side so that a
// front and a back look different, with the leaving-out on and off: where backs are hidden
// the two pictures agree, and the batch drew about half the triangles; where a back may show
// (blended, cut by the near plane, an open tube, no depth test) every triangle is drawn.

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "gl_fixture.h"
#include "platform/offscreen/frame_pixels.h"
#include "render/hidden_backs.h"
#include "render/quadric_geometry.h"
#include "render/renderer.h"
#include "render/sea_floor_drawing.h"
#include "render/vertex_batch.h"
#include "render/view_volume.h"

namespace {

struct TBackCase {
  const char* Name;
  double Z;       // the shape's centre on the view axis
  double Radius;  // negative: mirrored
  float Alpha;
  bool Blend;
  bool DepthTest;
  bool OpenTube;
  bool BacksLeftOut;  // whether the batch should leave out its back
};

void PrintTo(const TBackCase& c, std::ostream* os) { *os << c.Name; }

// Pixels that differ by more than `tolerance` in any channel.
int PixelsApart(const RgbImage& a, const RgbImage& b, int tolerance) {
  int count = 0;
  for (std::size_t i = 0; i < a.Pixels.size(); i += 3) {
    for (std::size_t k = i; k < i + 3; ++k) {
      if (std::abs(int{a.Pixels[k]} - int{b.Pixels[k]}) > tolerance) {
        ++count;
        break;
      }
    }
  }
  return count;
}

bool ShowsSomething(const RgbImage& image) {
  for (std::size_t i = 3; i < image.Pixels.size(); ++i) {
    if (image.Pixels[i] != image.Pixels[i % 3]) return true;
  }
  return false;
}

class HiddenBacksTest : public GlTest, public ::testing::WithParamInterface<TBackCase> {
 protected:
  void TearDown() override { SetBackRemoval(true); }

  // Draws the case's shape alone, returns the picture and the triangles the batch drew.
  std::pair<RgbImage, std::size_t> Draw(bool backRemoval) {
    const TBackCase& c = GetParam();
    SetBackRemoval(backRemoval);
    glViewport(0, 0, TestWidth, TestHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(50, double(TestWidth) / TestHeight, 1, 500);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.1f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    c.DepthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    c.Blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A white light from the eye's side and a blue one from beyond: a front turned to the eye
    // and a back turned away are lit differently, each with its shading across it.
    glEnable(GL_LIGHTING);
    for (int i = 2; i < 8; ++i) glDisable(GL_LIGHT0 + i);
    const GLfloat fromEye[4] = {0.2f, 0.3f, 1, 0};
    const GLfloat fromBeyond[4] = {-0.3f, 0.1f, -1, 0};
    const GLfloat white[4] = {1, 1, 1, 1};
    const GLfloat blue[4] = {0.1f, 0.2f, 1, 1};
    const GLfloat none[4] = {0, 0, 0, 1};
    for (const auto& [light, from, colour] : {std::tuple{GL_LIGHT0, fromEye, white},
                                              std::tuple{GL_LIGHT1, fromBeyond, blue}}) {
      glLightfv(light, GL_POSITION, from);
      glLightfv(light, GL_DIFFUSE, colour);
      glLightfv(light, GL_AMBIENT, none);
      glLightfv(light, GL_SPECULAR, none);
      glLightf(light, GL_SPOT_CUTOFF, 180);
    }
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_NORMALIZE);  // the shape is scaled, and with it its normals
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);

    static const TQuadricShape sphere = SphereGeometry(1.0, 12, 10);
    static const TQuadricShape tube = CylinderGeometry(1.0, 1.0, 2.0, 12, 3);
    TModelTransform place;
    place.Translate(0, 0, c.Z);
    place.Rotate(30, 1, 0.5, 0);
    place.Scale(c.Radius, c.Radius, c.Radius);
    TVertexBatch batch;
    batch.Add(c.OpenTube ? tube : sphere, place, TVector4f{0.9f, 0.6f, 0.3f, c.Alpha});
    batch.Draw();
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHT1);
    glDisable(GL_NORMALIZE);
    return {ReadFramePixels(TestWidth, TestHeight), batch.TrianglesDrawn()};
  }
};

}  // namespace

TEST_P(HiddenBacksTest, BacksAreLeftOutOnlyWhereTheFrontHidesThem) {
  ASSERT_TRUE(ViewCullingOn());
  const auto [whole, allTriangles] = Draw(false);
  const auto [drawn, triangles] = Draw(true);
  ASSERT_TRUE(ShowsSomething(whole));
  if (GetParam().BacksLeftOut) {
    EXPECT_LT(triangles, allTriangles * 6 / 10) << "the back should be left out";
    EXPECT_GT(triangles, allTriangles * 4 / 10) << "only the back should be left out";
    // The back shows nowhere; at most a pixel on the outline, where depth rounding let the
    // back win a tie, comes out as the front instead.
    EXPECT_LE(PixelsApart(drawn, whole, 8), 2);
  } else {
    EXPECT_EQ(triangles, allTriangles);
    EXPECT_EQ(drawn.Pixels, whole.Pixels);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HiddenBacksTest,
    ::testing::Values(
        //        name              z     radius alpha  blend  depth  tube   left out
        TBackCase{"Opaque", -40, 12, 1, false, true, false, true},
        TBackCase{"Mirrored", -40, -12, 1, false, true, false, true},
        TBackCase{"NearlyOpaqueBlended", -40, 12, 0.9999982f, true, true, false, true},
        TBackCase{"Translucent", -40, 12, 0.5f, true, true, false, false},
        TBackCase{"AcrossTheNearPlane", -12.5, 12, 1, false, true, false, false},
        TBackCase{"NoDepthTest", -40, 12, 1, false, false, false, false},
        TBackCase{"OpenTube", -40, 12, 1, false, true, true, false}),
    [](const ::testing::TestParamInfo<TBackCase>& info) { return std::string(info.param.Name); });

// A lived-in world at the largest settings over several frames: leaving out hidden backs keeps
// each picture within the reference frames' tolerance (no more than 1 % of the pixels more
// than 8 of 255 apart) and in fact far closer.
TEST_F(GlTest, LeavingOutHiddenBacksKeepsBusyFrames) {
  StartWorld(6, {{"MaxWezy", 10}, {"MaxDlWezy", 300}, {"MaxRobakow", 100}, {"DymCoKtory", 10}});
  for (int t = 0; t < 4000; ++t) WorldTick();
  for (int f = 0; f < 3; ++f) {
    for (int t = 0; t < 150; ++t) WorldTick();
    SetBackRemoval(false);
    const RgbImage whole = RenderPicture();
    SetBackRemoval(true);
    const RgbImage drawn = RenderPicture();
    EXPECT_LE(PixelsApart(drawn, whole, 8), TestWidth * TestHeight / 1000) << "frame " << f;
  }
}

// The sea floor and the water surface are height fields: an eye over the square that sees the
// whole floor below it (or the whole surface above it) sees only the water side. Anywhere else
// (inside a hill, beside the square, or so close that the near plane cuts the water side) the
// other side may show and nothing is culled.
TEST(MeshSeenFromTheWater, OnlyFromOverTheSquareWithTheWholeFieldOnTheFarSide) {
  auto field = [](bool floor) {
    auto mesh = std::make_unique<TMesh>();
    mesh->IsFloor = floor;
    mesh->Step = 10;  // the square runs 490 units from its corner
    mesh->OriginX = -245;
    mesh->OriginY = floor ? -100.0f : 100.0f;
    mesh->OriginZ = -245;
    for (int i = 0; i < MeshSize; ++i) {
      for (int j = 0; j < MeshSize; ++j) {
        // A hill (or a dip) 30 high in the middle of a field that lies 10 off its origin.
        const double bump = (i > 20 && i < 30 && j > 20 && j < 30) ? 30 : 10;
        mesh->Cells[i][j].Height = floor ? -40 + bump : 40 - bump;
      }
    }
    return mesh;
  };
  const auto floor = field(true);
  const auto surface = field(false);
  struct TCase {
    const char* Name;
    const TMesh& Mesh;
    TVector4f Eye;
    bool WaterSideOnly;
  } cases[] = {
      {"floor from high above", *floor, {0, 0, 0, 1}, true},
      {"floor from just above its hilltop", *floor, {0, -108.5, 0, 1}, true},
      {"floor from below its hilltop", *floor, {0, -111, 0, 1}, false},
      {"floor from within the near plane's reach of its hilltop", *floor, {0, -109.5, 0, 1}, false},
      {"floor from beside its square", *floor, {300, 0, 0, 1}, false},
      {"floor from over its edge", *floor, {244.5, 0, 0, 1}, false},
      {"surface from deep below", *surface, {0, 0, 0, 1}, true},
      {"surface from above its lowest dip", *surface, {0, 111, 0, 1}, false},
      {"surface from beside its square", *surface, {0, 0, -300, 1}, false},
      {"floor from nowhere", *floor, {0, std::nanf(""), 0, 1}, false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(MeshSeenFromTheWater(c.Mesh, c.Eye), c.WaterSideOnly) << c.Name;
  }
}
