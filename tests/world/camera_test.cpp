// The camera director: roaming, watching, and letting go of a subject that is gone.

#include "world/camera.h"
#include "world_test_support.h"

using Camera = QuietWorldTest;

TEST_F(Camera, WatchEndsWhenTheSubjectIsGone) {
  // No caterpillars and no jellyfish: whatever the watch, its subject index names nothing.
  using enum TCameraMode;
  for (TCameraMode mode : {HeadWatch, TailRide, JellyfishWatch}) {
    World.CameraMode = mode;
    // Index 0 is already out of range while both lists are empty, so the update has to check the
    // subject before using it.
    World.CameraSubject = 0;
    World.CameraTimer = 100;
    UpdateCamera();
    EXPECT_EQ(World.CameraMode, TCameraMode::Roaming) << int(mode);
    // The new roaming time is 300 plus a draw below 600, hence 300 to 899.
    EXPECT_GE(World.CameraTimer, 300);
    EXPECT_LE(World.CameraTimer, 899);
  }
}

TEST_F(Camera, WatchesFollowTheirSubjectAndStopWhenItDiesOrIsEaten) {
  TWaz& c = AddCaterpillar(100, 50, -20, 20, 4);
  c.Segments.back().Y = 40;
  TRobak& j = AddJellyfish(-30, 10, 60);
  TRandomScript noChance;
  // Ten non-zero answers are more than the updates use; what matters is that no chance comes up as
  // 0.
  for (int k = 0; k < 10; ++k) noChance.Int(1);

  World.CameraMode = TCameraMode::TailRide, World.CameraSubject = 0, World.CameraTimer = 50;
  {
    TScopedScript scope(noChance);
    UpdateCamera();
  }
  EXPECT_EQ(World.CameraMode, TCameraMode::TailRide);
  EXPECT_EQ(World.CameraEase, 40);
  // The tail was put at height 40 and the goal is 4 above it; following the head, at 50, would
  // give another value.
  EXPECT_EQ(World.CameraEyeGoal.y, 44);  // above the tail
  EXPECT_EQ(World.CameraLookAtGoal.x, 100);
  EXPECT_TRUE(noChance.Log.empty());  // a ride draws no chance before its timer runs out

  c.DyingCounter = 99;
  UpdateCamera();
  EXPECT_EQ(World.CameraMode, TCameraMode::Roaming);

  World.CameraMode = TCameraMode::JellyfishWatch, World.CameraSubject = 0, World.CameraTimer = 50;
  // Rewinds the script so its answers can be used again for the jellyfish watch.
  noChance.NextPlanned = 0;
  {
    TScopedScript scope(noChance);
    UpdateCamera();
  }
  EXPECT_EQ(World.CameraLookAtGoal.z, 60);
  j.Eaten = true;
  UpdateCamera();
  EXPECT_EQ(World.CameraMode, TCameraMode::Roaming);
}

TEST_F(Camera, EasesByOneInWeightPlusOne) {
  // Each update moves the eye to (weight * eye + goal) / (weight + 1). Roaming has a weight of
  // 350, so a goal of 351 moves it from 0 to exactly 1; a watch has 40, so 41 does the same.
  World.CameraMode = TCameraMode::Roaming;
  World.CameraTimer = 10;
  World.CameraEye = TVector4f{0, 0, 0, 0};
  World.CameraEyeGoal = TVector4f{351, 0, 0, 0};
  UpdateCamera();
  EXPECT_FLOAT_EQ(World.CameraEye.x, 1);

  AddCaterpillar(0, 0, 0);
  World.CameraMode = TCameraMode::HeadWatch, World.CameraSubject = 0, World.CameraTimer = 10;
  World.CameraEye = TVector4f{0, 0, 0, 0};
  World.CameraEyeGoal = TVector4f{41, 0, 0, 0};
  TRandomScript s;
  s.Int(1);
  TScopedScript scope(s);
  UpdateCamera();
  EXPECT_FLOAT_EQ(World.CameraEye.x, 1);
}

TEST_F(Camera, RoamingPicksAWatchOnceItsTimerRunsOut) {
  AddCaterpillar(0, 0, 0);
  World.CameraMode = TCameraMode::Roaming;
  // A timer of 1 runs out within this single update, so the choice of the next mode happens at
  // once.
  World.CameraTimer = 1;
  TRandomScript s;
  s.Int(1).Int(0).Int(1).Int(0).Int(100);  // no new goals; a watch; ride; subject 0; timer 400
  TScopedScript scope(s);
  UpdateCamera();
  // The log fixes the range and order of the draws as well as their results. The fourth picks
  // among one caterpillar, and the last gives a timer of 300 + 100 = 400.
  EXPECT_EQ(DrawLog(s, 0, 5), "I1000 I600 I3 I1 I600");
  EXPECT_EQ(World.CameraMode, TCameraMode::TailRide);
  EXPECT_EQ(World.CameraSubject, 0);
  EXPECT_EQ(World.CameraTimer, 400);
}
