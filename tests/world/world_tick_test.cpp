// One whole world tick with every kind of thing in the water and every random draw scripted:
// the passes run in their fixed order, each drawing what it draws, and the ambient bubble takes
// its chance, x, z and size in that order, from the floor of the box.

#include <cmath>
#include <string>

#include "world_test_support.h"

namespace {

using WorldTickOrder = QuietWorldTest;

struct TAmbientCase {
  bool Lights;             // the lights setting
  std::int32_t Chance;     // the one-in-20 draw; 0 lets a bubble rise
  std::int32_t R1, R2;     // x and z draws, 0..799
  double U;                // size draw
  double X, Z, Size;       // where the bubble starts, and its size
};

// Repeats `word` n times, space-separated, with a leading space.
std::string Times(int n, const std::string& word) {
  std::string out;
  for (int i = 0; i < n; ++i) out += " " + word;
  return out;
}

}  // namespace

TEST_F(WorldTickOrder, PassesDrawInTheirOrderAndTheAmbientBubbleRisesFromTheFloor) {
  const TAmbientCase cases[] = {
      {true, 0, 0, 799, 0.0, -400, 399, 1},
      {true, 0, 799, 0, 0.999, 399, -400, 6.994},
      {false, 0, 400, 123, 0.5, 0, -277, 4},
      {true, 7, 0, 0, 0, 0, 0, 0},  // no bubble this tick: its x, z and size are not drawn
  };
  for (const TAmbientCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "chance " << k.Chance << " r1 " << k.R1 << " r2 " << k.R2
                                    << (k.Lights ? "" : ", lights off"));
    ClearCreatures();
    World.FrameCounter = 0;
    CurrentSettings.Swiatla = k.Lights;
    CurrentSettings.DymCoKtory = 10;  // every request is a bubble
    for (TLightShaft& l : World.LightShafts) l.State = TShaftState::FadingOut, l.Fade = 0;
    // A hunter far from its prey, a spindle, a bubble in mid-water; the camera's timer runs out
    // this tick and the water chooses a new colour.
    TRobak& prey = AddJellyfish(200, 0, 0, TJellyfishKind::Spindle);
    TWaz& hunter = AddCaterpillar(-200, 0, 0, 20, 5);
    hunter.Mode = TCaterpillarMode::Hunting;
    hunter.Prey = &prey;
    World.ParticleList.push_back(TParticle{});
    World.CameraMode = TCameraMode::Roaming;
    World.CameraTimer = 1;
    World.WaterColourTimer = 0;

    TRandomScript s;
    s.Int(1);                                         // caterpillar: no new intention
    for (int i = 0; i < 6; ++i) s.Ext(0.5);           // head jitter, colour drift
    s.Ext(0.5).Ext(0.5).Ext(0.5).Int(1);              // jellyfish: walk, no bubble
    if (k.Lights) for (int i = 0; i < 7; ++i) s.Int(1);  // shafts stay dark
    s.Ext(0.5).Ext(0.5);                              // the bubble's wobble
    s.Int(k.Chance);
    if (k.Chance == 0) {
      s.Int(k.R1).Int(k.R2).Ext(k.U);
      s.Ext(1.0).Ext(0.5).Ext(0.5).Ext(0.5)           // full size, no scatter
          .Ext(1.0).Ext(1.0).Ext(1.0).Ext(0.0).Ext(0.25);  // velocity, life, angle
    }
    s.Int(1).Int(1);                                  // camera: no new goals, no watch
    s.Int(1).Ext(0.3).Ext(0.3).Ext(0.3).Int(0);       // water: a bright goal
    {
      TScopedScript scope(s);
      WorldTick();
    }

    std::string want = "I200" + Times(6, "E") + " E E E I50";
    if (k.Lights) want += Times(7, "I500");
    want += " E E I20";
    if (k.Chance == 0) want += " I800 I800 E" + Times(9, "E");
    want += " I1000 I600 I2 E E E I250";
    EXPECT_EQ(DrawLog(s), want);
    EXPECT_FALSE(s.KindMismatch);

    // The tick is counted before the caterpillars move: the chase's surge already sees it.
    EXPECT_EQ(World.FrameCounter, 1);
    const double wave = 0.5 * std::sin(1 / (5 / 4.0 + 8)) + 0.5;
    EXPECT_NEAR(hunter.JawAngle, wave * 50 + 20, 1e-12);

    ASSERT_EQ(World.ParticleList.size(), k.Chance == 0 ? 2u : 1u);
    if (k.Chance != 0) continue;
    // Emitted after the particle pass, the new bubble has not moved yet.
    const TParticle& b = World.ParticleList[1];
    EXPECT_EQ(b.X, k.X);
    EXPECT_EQ(b.Y, -World.WorldHalfY);
    EXPECT_EQ(b.Z, k.Z);
    EXPECT_NEAR(b.Size, k.Size, 1e-12);
    EXPECT_GE(b.Size, 1);
    EXPECT_LT(b.Size, 7);
    EXPECT_DOUBLE_EQ(b.VX, 0.1);  // an ordinary bubble: its speed does not grow with its size
    EXPECT_EQ(b.Angle, 90);
    EXPECT_EQ(b.Colour.x, BubbleColour.x);
    EXPECT_EQ(b.Colour.z, BubbleColour.z);
  }
}
