// Bubbles: the quantity setting, rising, and leaving above the surface.

#include "world_test_support.h"

namespace {

class Particles : public WorldTest {
 protected:
  static void Request(int times) {
    for (int i = 0; i < times; ++i)
      EmitParticle(BubbleColour, TParticleKind::Bubble, 0, 0, 0, 1);
  }
};

}  // namespace

TEST_F(Particles, QuantitySettingThinsRequests) {
  struct TCase { std::int32_t Quantity; int Requests; std::size_t Made; };
  const TCase cases[] = {{0, 100, 0}, {1, 9, 0}, {1, 10, 1}, {1, 30, 3}, {10, 7, 7}, {5, 12, 2}};
  for (const TCase& c : cases) {
    World.ParticleList.clear();
    World.ParticleEmitCounter = 0;
    CurrentSettings.DymCoKtory = c.Quantity;
    Request(c.Requests);
    EXPECT_EQ(World.ParticleList.size(), c.Made) << c.Quantity << " x " << c.Requests;
  }
  CurrentSettings.DymCoKtory = 0;
  World.ParticleEmitCounter = 4;
  Request(3);
  EXPECT_EQ(World.ParticleEmitCounter, 4);  // no particles: the counter does not move
}

TEST_F(Particles, RiseUntilTwoUnitsPerTickAndLeaveAboveTheSurface) {
  CurrentSettings.DymCoKtory = 10;
  Request(1);
  TParticle& p = World.ParticleList[0];
  p.VY = 1.995;
  EXPECT_TRUE(MoveParticle(p));
  EXPECT_DOUBLE_EQ(p.VY, 2.005);
  EXPECT_TRUE(MoveParticle(p));
  EXPECT_DOUBLE_EQ(p.VY, 2.005);  // not increased past 2
  const double angle = p.Angle;
  MoveParticle(p);
  EXPECT_EQ(p.Angle, angle + 1);  // the picture turns a degree a tick

  p.Y = World.WorldHalfY - p.VY;  // lands exactly on the surface: survives
  EXPECT_TRUE(MoveParticle(p));
  EXPECT_EQ(p.Y, World.WorldHalfY);
  EXPECT_FALSE(MoveParticle(p));
}

TEST_F(Particles, NeighboursLeavingTogetherDoNotSkipTheNext) {
  CurrentSettings.DymCoKtory = 10;
  Request(4);
  World.ParticleList[1].Y = World.ParticleList[2].Y = World.WorldHalfY + 10;
  World.ParticleList[3].Y = 0;
  World.ParticleList[3].VY = 0.5;
  World.ParticleList[0].VY = 0.25;
  UpdateParticles();
  ASSERT_EQ(World.ParticleList.size(), 2u);
  EXPECT_DOUBLE_EQ(World.ParticleList[1].Y, 0.5);  // the last one still moved, and order is kept
  EXPECT_DOUBLE_EQ(World.ParticleList[0].VY, 0.26);
}
