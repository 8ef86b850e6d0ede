// Jellyfish: walls, pulses, hairs and leaving the list.

#include <cmath>

#include "world_test_support.h"

using Jellyfish = QuietWorldTest;

TEST_F(Jellyfish, SpindleBouncesOffAWallBellOnlyTurns) {
  TRobak& spindle = AddJellyfish(World.WorldHalfX + 5, 0, 0, TJellyfishKind::Spindle);
  spindle.VX = 0.5;
  UpdateJellyfish(spindle);
  EXPECT_EQ(spindle.X, World.WorldHalfX);
  EXPECT_LE(spindle.VX, -0.39);  // reversed, then nudged by at most 0.1

  TRobak& bell = AddJellyfish(0, 0, 0, TJellyfishKind::Bell);
  bell.X = World.WorldHalfX + 5;
  bell.Yaw = 90;
  UpdateJellyfish(bell);
  EXPECT_GT(bell.X, World.WorldHalfX);  // kept its place
  EXPECT_NEAR(bell.Yaw, (15 * 90 + 270) / 16.0, 2.0 + 1e-9);  // eased toward 270, then wandered
}

TEST_F(Jellyfish, NewbornOnAPlaneTriggersNoWallRule) {
  TRobak& bell = AddJellyfish(0, World.WorldHalfY, 0, TJellyfishKind::Bell);
  bell.Pitch = 10;
  TRandomScript s;
  s.Ext(0.5).Ext(0.5);  // no wander
  TScopedScript scope(s);
  UpdateJellyfish(bell);
  EXPECT_EQ(bell.Pitch, 10);
}

TEST_F(Jellyfish, BellSpeedSettlesBelowOneUnitPerTick) {
  TRobak& bell = AddJellyfish(0, 0, 0, TJellyfishKind::Bell);
  double fastest = 0;
  for (int t = 0; t < 5000; ++t) {
    bell.X = bell.Y = bell.Z = 0;  // keep it away from the walls
    UpdateJellyfish(bell);
    fastest = std::max(fastest, std::sqrt(bell.VX * bell.VX + bell.VY * bell.VY + bell.VZ * bell.VZ));
  }
  EXPECT_GT(fastest, 0.3);
  EXPECT_LT(fastest, 0.84);
}

TEST_F(Jellyfish, HairFollowerEasesTowardOneLinkFromThePointBefore) {
  struct TCase { double DX, DY, DZ; bool Moves; };
  const TCase cases[] = {
      {3, 0, 0, false},  {2, 0, 0, false},  {0, 0, -3, false},   // within reach: stays
      {3.5, 0, 0, true}, {-4, 2, 7, true},  {0.5, -9, -0.25, true},
      {0, 6, 0, true},   {0, -6, 0, true},  {0, 0, 8, true},      // straight above, below, behind
  };
  for (const TCase& k : cases) {
    ClearCreatures();
    TRobak& bell = AddJellyfish(0, 0, 0, TJellyfishKind::Bell);
    bell.Size = 4;
    bell.Pitch = bell.Yaw = 0;
    bell.Pulse = 0;
    // With the bell at rest, level and facing -z, this tick puts the root of a lone hair here:
    const double r1 = std::fabs(std::cos(1 / 34.0)) * bell.Size + 2;
    const double r2 = (2 + bell.Size - r1) / 1.5;
    const TWlosPoint root{0, 0, r1 - r2, 0};
    const TWlosPoint start{root.X + k.DX, root.Y + k.DY, root.Z + k.DZ, 3};
    bell.Hairs.assign(1, TWlos{{TWlosPoint{}, start}});

    TRandomScript s;
    s.Ext(0.5).Ext(0.5).Ext(0.5).Ext(0.5).Ext(0.5);  // no wander, no jitter
    {
      TScopedScript scope(s);
      UpdateJellyfish(bell);
    }
    const TWlosPoint& r = bell.Hairs[0].Points[0];
    const TWlosPoint& p = bell.Hairs[0].Points[1];
    EXPECT_NEAR(r.Z, root.Z, 1e-12);
    EXPECT_EQ(s.Log.size(), k.Moves ? 5u : 2u);  // a moving point draws its jitter
    if (!k.Moves) {
      EXPECT_EQ(p.X, start.X);
      EXPECT_EQ(p.Z, start.Z);
      continue;
    }
    // The goal lies one link from the root on the follower's side, by heading and climb.
    double h, e;
    AnglesBetween(MakeVector4(root.X, root.Y, root.Z), MakeVector4(start.X, start.Y, start.Z), h, e);
    const double tx = root.X - std::sin(h * DegToRad) * 3;
    const double ty = root.Y - std::sin(e * DegToRad) * 3;
    const double tz = root.Z + std::cos(h * DegToRad) * 3;
    EXPECT_NEAR(p.X, (2 * start.X + tx) / 3, 1e-5) << k.DX << " " << k.DY << " " << k.DZ;
    EXPECT_NEAR(p.Y, (2 * start.Y + ty) / 3, 1e-5) << k.DX << " " << k.DY << " " << k.DZ;
    EXPECT_NEAR(p.Z, (2 * start.Z + tz) / 3, 1e-5) << k.DX << " " << k.DY << " " << k.DZ;
  }
}

TEST_F(Jellyfish, EatenNeighboursLeaveInOnePassAndTheNextIsStillUpdated) {
  AddJellyfish(0, 0, 0).Eaten = true;
  AddJellyfish(10, 0, 0).Eaten = true;
  TRobak& last = AddJellyfish(20, 0, 0);
  last.VX = 1;
  UpdateJellyfishes();
  ASSERT_EQ(World.JellyfishList.size(), 1u);
  EXPECT_EQ(World.JellyfishList[0].get(), &last);
  EXPECT_EQ(last.X, 21);
}

TEST_F(Jellyfish, PassSpawnsUpToTheLimit) {
  CurrentSettings.MaxRobakow = 3;
  for (int t = 0; t < 2000; ++t) UpdateJellyfishes();
  EXPECT_EQ(World.JellyfishList.size(), 3u);
  CurrentSettings.MaxRobakow = 0;
  ClearCreatures();
  TRandomScript s;
  TScopedScript scope(s);
  UpdateJellyfishes();
  EXPECT_TRUE(s.Log.empty());
  EXPECT_TRUE(World.JellyfishList.empty());
}

namespace {

double& JellyCoordinate(TRobak& j, int axis) { return axis == 0 ? j.X : axis == 1 ? j.Y : j.Z; }
double& JellyVelocity(TRobak& j, int axis) { return axis == 0 ? j.VX : axis == 1 ? j.VY : j.VZ; }

}  // namespace

// A spindle past any of the six walls is put back on it and sent inward.
TEST_F(Jellyfish, SpindleBouncesOffEachOfTheSixWalls) {
  for (int axis = 0; axis < 3; ++axis) {
    for (int side : {1, -1}) {
      ClearCreatures();
      TRobak& j = AddJellyfish(0, 0, 0, TJellyfishKind::Spindle);
      const double half = HalfExtent(axis);
      JellyCoordinate(j, axis) = side * (half + 5);
      JellyVelocity(j, axis) = side * 0.5;
      TRandomScript s;
      s.Ext(0.5).Ext(0.5).Ext(0.5).Int(1);  // no random walk, no bubble
      {
        TScopedScript scope(s);
        UpdateJellyfish(j);
      }
      EXPECT_EQ(JellyCoordinate(j, axis), side * half) << "axis " << axis << " side " << side;
      EXPECT_EQ(JellyVelocity(j, axis), -side * 0.5) << "axis " << axis << " side " << side;
    }
  }
}

// A bell past a wall keeps its place and eases its heading or climb toward the inside, each wall
// with its own goal and weight.
TEST_F(Jellyfish, BellTurnsBackFromEachOfTheSixWalls) {
  struct TCase { int Axis, Side; double Yaw, Pitch; };
  constexpr double Yaw = 100, Pitch = 10;
  const TCase cases[] = {
      {0, 1, (15 * Yaw + 270) / 16, Pitch},
      {0, -1, (15 * Yaw + 90) / 16, Pitch},
      {1, 1, Yaw, (2 * Pitch - 90) / 3},
      {1, -1, Yaw, (2 * Pitch + 90) / 3},
      {2, 1, (10 * Yaw + 0) / 11, Pitch},
      {2, -1, (10 * Yaw + 180) / 11, Pitch},
  };
  for (const TCase& k : cases) {
    ClearCreatures();
    TRobak& bell = AddJellyfish(0, 0, 0, TJellyfishKind::Bell);
    bell.Hairs.clear();
    const double past = k.Side * (HalfExtent(k.Axis) + 5);
    JellyCoordinate(bell, k.Axis) = past;
    bell.Yaw = Yaw;
    bell.Pitch = Pitch;
    TRandomScript s;
    s.Ext(0.5).Ext(0.5);  // no wander
    {
      TScopedScript scope(s);
      UpdateJellyfish(bell);
    }
    EXPECT_DOUBLE_EQ(bell.Yaw, k.Yaw) << "axis " << k.Axis << " side " << k.Side;
    EXPECT_DOUBLE_EQ(bell.Pitch, k.Pitch) << "axis " << k.Axis << " side " << k.Side;
    EXPECT_EQ(JellyCoordinate(bell, k.Axis), past);
  }
}
