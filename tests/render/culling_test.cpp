// Skipping what lies wholly outside the view must never change the picture: every scene here
// puts something across an edge of the view, its centre outside and a part of it inside, and
// the frame drawn with culling must equal, pixel for pixel, the frame drawn without. Leaving out
// hidden backs, which may settle a depth tie on an outline differently, is held to its own test.

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "gl_fixture.h"
#include "render/hidden_backs.h"
#include "render/renderer.h"
#include "render/view_volume.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

const std::vector<std::pair<std::string, std::int32_t>> Quiet = {
    {"MaxWezy", 0}, {"DymCoKtory", 0}, {"Swiatla", 0}};

// The camera at the origin looking down -z: at z = -100 the view reaches about 83 to either
// side and 47 up and down.
void QuietScene() {
  World.ShowFloor = true;
  World.ShowSurface = false;
  World.CameraEye = {0, 0, 0, 0};
  World.CameraLookAt = {0, 0, -100, 0};
  World.WaterColour = {0.7f, 0.7f, 0.8f, 0};
  for (TLightShaft& shaft : World.LightShafts) shaft.Colour = {0, 0, 0, 0};
}

// Spiny segments just beyond the right edge whose spines reach back into the view.
void SpinesAcrossTheRightEdge() {
  auto c = std::make_unique<TWaz>();
  c->Segments.resize(12);
  for (std::size_t i = 0; i < c->Segments.size(); ++i) {
    TWazSegment& s = c->Segments[i];
    s.X = 92;
    s.Y = 30.0 - 6 * i;
    s.Z = -100;
    s.Yaw = 30.0 * i;
    s.Pitch = 15.0 * i;
    s.Radius = 3;
    s.Colour = {0.6f, 0.3f, 0.2f, 1};
    s.Specular = {0.5f, 0.5f, 0.5f, 1};
    s.SpineCount = 6;
    s.SpineWidth = 1;
    s.SpineLength = 14;
  }
  World.CaterpillarList.push_back(std::move(c));
  // A second one well in view, so that the first is not the last caterpillar drawn.
  auto d = std::make_unique<TWaz>();
  d->Segments.resize(3);
  for (std::size_t i = 0; i < d->Segments.size(); ++i) {
    d->Segments[i].X = 5.0 * i;
    d->Segments[i].Z = -100;
    d->Segments[i].Radius = 2;
    d->Segments[i].Colour = {0.2f, 0.5f, 0.2f, 1};
  }
  World.CaterpillarList.push_back(std::move(d));
}

std::unique_ptr<TRobak> Jellyfish(TJellyfishKind kind, double x, double y, double z, double size) {
  auto j = std::make_unique<TRobak>();
  j->Kind = kind;
  j->X = x;
  j->Y = y;
  j->Z = z;
  j->Size = size;
  j->Pitch = 90;
  j->Yaw = 0;
  j->Colour = {0.8f, 0.8f, 0.9f, 0.8f};
  j->Hairs.clear();
  return j;
}

// A bell behind the camera whose hairs hang into the view, a big bell above the top edge whose
// rim dips into it, and a spindle beyond the left edge whose tip pokes in.
void BodiesAndHairsAcrossEdges() {
  auto hanging = Jellyfish(TJellyfishKind::Bell, 0, 0, 300, 3);
  hanging->Hairs.assign(2, TWlos{});
  for (int k = 0; k < 12; ++k) {
    hanging->Hairs[0].Points.push_back({3.0 * k - 15, 8 - 1.7 * k, -40.0 - k, 1});
    // From behind the camera into the view: the middle of this hair is out of sight.
    hanging->Hairs[1].Points.push_back({-4.0, -3.0, 60.0 - 11 * k, 1});
  }
  World.JellyfishList.push_back(std::move(hanging));
  World.JellyfishList.push_back(Jellyfish(TJellyfishKind::Bell, 10, 56, -100, 6));
  World.JellyfishList.push_back(Jellyfish(TJellyfishKind::Spindle, -92, 0, -100, 8));
  World.JellyfishList.push_back(Jellyfish(TJellyfishKind::Spindle, 0, -10, -60, 2));  // the last one, in view
}

// Bubbles along the top edge, centres outside, corners inside.
void BubblesAcrossTheTopEdge() {
  for (int i = 0; i < 9; ++i) {
    TParticle p;
    p.X = i * 15.0 - 60;
    p.Y = 50;
    p.Z = -100;
    p.Size = 6;
    p.Angle = i * 30.0;
    p.Colour = {0.9f, 0.9f, 1.0f, 0.8f};
    World.ParticleList.push_back(p);
  }
}

// A lit shaft high above the view whose far end reaches down into it, and one behind the
// camera shining away.
void ConesFromOutside() {
  TLightShaft& down = World.LightShafts[0];
  down.Position = {20, 290, -150, 1};
  down.Direction = {0, -1, 0, 1};
  down.Length = 249;
  down.ConeRadius = 40;
  down.Colour = {0.9f, 0.6f, 0.3f, 0.3f};
  TLightShaft& away = World.LightShafts[1];
  away.Position = {0, 0, 50, 1};
  away.Direction = {0, 0, 1, 1};
  away.Length = 100;
  away.ConeRadius = 20;
  away.Colour = {0.3f, 0.9f, 0.3f, 0.3f};
}

struct TCullCase {
  const char* Name;
  void (*Populate)();
};

void PrintTo(const TCullCase& c, std::ostream* os) { *os << c.Name; }

class CullingTest : public GlTest, public ::testing::WithParamInterface<TCullCase> {
 protected:
  void SetUp() override { SetBackRemoval(false); }
  void TearDown() override {
    SetViewCulling(true);
    SetBackRemoval(true);
  }
};

}  // namespace

TEST_P(CullingTest, ObjectsAcrossTheEdgeOfTheViewStillShow) {
  StartWorld(41, Quiet);
  QuietScene();
  const RgbImage empty = RenderPicture();
  GetParam().Populate();
  QuietScene();
  if (GetParam().Populate == ConesFromOutside) ConesFromOutside();  // QuietScene darkened them
  SetViewCulling(false);
  const RgbImage whole = RenderPicture();
  SetViewCulling(true);
  const RgbImage culled = RenderPicture();
  ASSERT_NE(whole.Pixels, empty.Pixels) << "the scene should show something";
  EXPECT_EQ(culled.Pixels, whole.Pixels);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CullingTest,
                         ::testing::Values(TCullCase{"Spines", SpinesAcrossTheRightEdge},
                                           TCullCase{"Jellyfish", BodiesAndHairsAcrossEdges},
                                           TCullCase{"Bubbles", BubblesAcrossTheTopEdge},
                                           TCullCase{"Cones", ConesFromOutside}),
                         [](const ::testing::TestParamInfo<TCullCase>& info) {
                           return std::string(info.param.Name);
                         });

namespace {

// The largest difference in any colour channel between two pictures of one size.
int LargestStep(const RgbImage& a, const RgbImage& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.Pixels.size() && i < b.Pixels.size(); ++i)
    largest = std::max(largest, std::abs(a.Pixels[i] - b.Pixels[i]));
  return largest;
}

}  // namespace

// A lived-in world at the largest settings, seen over several frames as the camera moves.
// Bubbles left out of a draw, though none of them reaches a pixel, can change how Mesa's software
// renderer rounds the others' additive colours, by one step here and there; a wrongly culled
// object would show as far more.
TEST_F(GlTest, CullingLeavesBusyFramesUnchanged) {
  SetBackRemoval(false);
  StartWorld(6, {{"MaxWezy", 10}, {"MaxDlWezy", 300}, {"MaxRobakow", 100}, {"DymCoKtory", 10}});
  for (int t = 0; t < 4000; ++t) WorldTick();
  for (int f = 0; f < 3; ++f) {
    for (int t = 0; t < 150; ++t) WorldTick();
    SetViewCulling(false);
    const RgbImage whole = RenderPicture();
    SetViewCulling(true);
    const RgbImage culled = RenderPicture();
    ASSERT_EQ(culled.Pixels.size(), whole.Pixels.size());
    EXPECT_LE(LargestStep(culled, whole), 1) << "frame " << f;
  }
  SetBackRemoval(true);
}
