// Newborn creatures, shafts, camera goals, particles and the world start-up, built from scripted
// random draws: each field comes out as its rule says, from draws taken in a fixed order.

#include <cmath>

#include "world/camera.h"
#include "world_test_support.h"

using Construction = WorldTest;

// The script must answer the constructor's draws in exactly the order it asks for them, because
// one draw added, dropped or moved shifts every later field.
TEST_F(Construction, CaterpillarRingsWithConstantPeriodAndNoTaper) {
  CurrentSettings.MaxDlWezy = 120;
  TRandomScript s;
  s.Int(90).Int(100)                 // spawn angle, height
      .Ext(0.2).Ext(0.4).Ext(0.6)    // body colour
      .Int(30)                       // length 50
      .Int(0).Int(0).Ext(0.5)        // rings, period 1, amplitude 2.8
      .Int(0)                        // spines on every segment
      .Int(1)                        // one spine becomes two
      .Ext(0.5).Ext(0.5)             // spine length 6.5, width
      .Int(0)                        // no taper
      .Ext(0.3).Ext(0.0).Ext(0.4);   // eye colour
  TWaz* c;
  {
    TScopedScript scope(s);
    c = new TWaz();
  }
  std::unique_ptr<TWaz> owner(c);
  EXPECT_EQ(DrawLog(s), "I360 I" + std::to_string(2 * World.WorldHalfY) +
                            " E E E I100 I2 I5 E I6 I7 E E I15 E E E");
  EXPECT_FALSE(s.KindMismatch);

  ASSERT_EQ(c->Segments.size(), 50u);
  const TWazSegment& head = c->Segments[0];
  // A spawn angle of 90 puts the head at x = 1600, z = 0, while angle 0 in the next test gives z =
  // -1600. The head therefore starts on a circle of radius 1600, well outside the water's half
  // extent of 400.
  EXPECT_EQ(head.X, 1600);
  EXPECT_EQ(head.Z, 0);
  EXPECT_EQ(head.Y, 100 - World.WorldHalfY);
  // With period 1 every segment is a ring, so the full amplitude 0.5 * 5 + 0.3 = 2.8 applies
  // throughout. Body segments get 2.8 + 3 = 5.8, and the head gets 2 more, 7.8.
  const double m = 0.5 * 5 + 0.3;
  EXPECT_DOUBLE_EQ(head.Radius, m + 5);
  for (std::size_t i = 1; i < c->Segments.size(); ++i) {
    const TWazSegment& seg = c->Segments[i];
    EXPECT_DOUBLE_EQ(seg.Radius, m + 3);
    EXPECT_EQ(seg.SpineCount, 2);
    // The newborn body is not laid out behind the head: its segments share the head's x.
    EXPECT_EQ(seg.X, head.X);
  }
  EXPECT_DOUBLE_EQ(head.SpineLength, 6.5);
  EXPECT_DOUBLE_EQ(head.SpineWidth, 0.5 * (2 - 6.5 / 15) + 0.2);
  EXPECT_FLOAT_EQ(head.Colour.x, 0.1f);
  EXPECT_EQ(head.Colour.w, 0);
  EXPECT_FLOAT_EQ(head.Specular.z, 0.6f);
  EXPECT_EQ(head.Specular.w, 0);
  // The three eye draws (0.3, 0, 0.4) have length 0.5, so normalising them gives (0.6, 0, 0.8).
  EXPECT_NEAR(std::hypot(c->EyeColour.x, c->EyeColour.y, c->EyeColour.z), 1, 1e-6);
  EXPECT_FLOAT_EQ(c->EyeColour.x, 0.6f);
  EXPECT_EQ(c->EyeColour.w, 1);
  EXPECT_EQ(c->JawAngle, 40);
  EXPECT_EQ(c->LifeTicks, 500);
  EXPECT_EQ(c->Mode, TCaterpillarMode::Roaming);
  EXPECT_EQ(c->MaxSpeed, 2.5);
  EXPECT_EQ(c->TargetX, 0);
}

// With a maximum of 22 the length range is 2, so a draw of 1 gives 21 segments, the longest body
// this setting allows. The wave and the taper are checked together on every segment.
TEST_F(Construction, CaterpillarWavesTaperToATipOfRadiusZero) {
  CurrentSettings.MaxDlWezy = 22;
  TRandomScript s;
  s.Int(0).Int(0).Ext(0).Ext(0).Ext(0)
      .Int(1)                        // 21 segments
      .Int(1).Int(3).Ext(0)          // waves, k = 5, m = 1.5
      .Int(2)                        // spines every third segment
      .Int(0)                        // no spines at all
      .Ext(0).Ext(0)
      .Int(14)                       // taper 14
      .Ext(0).Ext(0).Ext(0);
  TWaz* c;
  {
    TScopedScript scope(s);
    c = new TWaz();
  }
  std::unique_ptr<TWaz> owner(c);
  ASSERT_EQ(c->Segments.size(), 21u);
  EXPECT_EQ(c->Segments[0].Z, -1600);  // angle 0: straight along -z
  const int high = 20;
  for (int i = 0; i <= high; ++i) {
    // The last 14 steps shrink linearly to the tip: segment 6 still has factor 14/14 = 1, segment
    // 13 has 7/14 = 0.5 and segment 20 has 0. The head, at (0 + 0.5) * 1.5 + 5 + 2 = 7.75, is
    // untouched by the taper.
    const double f = i < high - 14 ? 1 : (high - i) / 14.0;
    const double want = ((std::sin(i * 5 / 10.0) + 0.5) * 1.5 + 5 + (i == 0 ? 2 : 0)) * f;
    EXPECT_DOUBLE_EQ(c->Segments[i].Radius, want) << i;
    EXPECT_EQ(c->Segments[i].SpineCount, 0);
  }
  EXPECT_EQ(c->Segments.back().Radius, 0);
  // A black eye colour stays zero rather than becoming NaN.
  EXPECT_EQ(c->EyeColour.x, 0);
}

TEST_F(Construction, CaterpillarLengthStaysValidForAnyStoredLength) {
  // 22 is the smallest length the dialog offers; smaller stored values must still give a body.
  for (std::int32_t maxLength : {22, 21, 20, 5, -3}) {
    CurrentSettings.MaxDlWezy = maxLength;
    for (int k = 0; k < 20; ++k) {
      // No script is in scope here, so the shape varies from body to body and only bounds can be
      // checked. For 22 the length must be 20 or 21; for 21 and below it must be exactly 20.
      TWaz c;
      EXPECT_GE(c.Segments.size(), 20u) << maxLength;
      EXPECT_LE(c.Segments.size(), static_cast<std::size_t>(std::max(20, maxLength - 1)));
      // This also fails for NaN, since comparing NaN with 0 yields false.
      EXPECT_EQ(c.Segments.back().Radius >= 0, true);
    }
  }
}

// Covers a bell with hairs, then a spindle, which must have none. Horizontal places are the draw
// minus 400, so 100 gives -300, and the second draw picks the surface (1) or the floor (0).
TEST_F(Construction, JellyfishBellAndSpindle) {
  TRandomScript s;
  s.Int(100).Int(1).Int(700).Ext(0.5).Int(1).Ext(0.25).Ext(0.75)  // bell on the surface
      .Int(2)                                                      // 5 hairs
      .Int(0).Int(15).Int(19).Int(5).Int(6);                       // 3, 18, 22, 8, 9 points
  TRobak* j;
  {
    TScopedScript scope(s);
    j = new TRobak();
  }
  std::unique_ptr<TRobak> owner(j);
  EXPECT_EQ(DrawLog(s), "I800 I2 I800 E I3 E E I8 I20 I20 I20 I20 I20");
  EXPECT_EQ(j->X, -300);
  EXPECT_EQ(j->Y, World.WorldHalfY);
  EXPECT_EQ(j->Z, 300);
  EXPECT_EQ(j->Size, 4.5);
  EXPECT_EQ(j->Kind, TJellyfishKind::Bell);
  EXPECT_EQ(j->Pitch, 90);
  EXPECT_EQ(j->Yaw, 270);
  EXPECT_FLOAT_EQ(j->Colour.w, 0.5f);
  ASSERT_EQ(j->Hairs.size(), 5u);
  // Each hair has 3 points plus its draw. Links shorten as hairs gain points: 3, 8, 9 and 18
  // points fit 5 - 0.25 * points, giving 4.25, 3, 2.75 and 0.5. At 22 points that formula would
  // reach -0.5, but the link is still 0.5.
  const std::size_t points[] = {3, 18, 22, 8, 9};
  const double links[] = {4.25, 0.5, 0.5, 3, 2.75};
  for (int h = 0; h < 5; ++h) {
    ASSERT_EQ(j->Hairs[h].Points.size(), points[h]);
    EXPECT_EQ(j->Hairs[h].Points[0].Link, 0);
    EXPECT_EQ(j->Hairs[h].Points[1].Link, links[h]);
    EXPECT_EQ(j->Hairs[h].Points.back().Y, j->Y);
  }

  TRandomScript t;
  t.Int(0).Int(0).Int(0).Ext(0).Int(0).Ext(0).Ext(0);
  TScopedScript scope(t);
  TRobak spindle;
  EXPECT_EQ(spindle.Kind, TJellyfishKind::Spindle);
  EXPECT_EQ(spindle.Y, -World.WorldHalfY);
  EXPECT_TRUE(spindle.Hairs.empty());
  EXPECT_FLOAT_EQ(spindle.Colour.x, 0.1f);
  // Seven draws and no more: a spindle does not even draw a hair count, so whatever is built next
  // sees an unshifted sequence.
  EXPECT_EQ(t.Log.size(), 7u);
}

// Cutoff and length are the draw plus 10 and plus 50, so 79 gives 89 and 199 gives 249. The lean
// is half the draw's distance from 0.5, and the spin speed is that distance itself: 0.25 - 0.5 =
// -0.25.
TEST_F(Construction, LightShaftReset) {
  TRandomScript s;
  s.Int(100).Int(0).Int(500)                // floor plane
      .Ext(1.0).Ext(0.0)                    // lean +0.25 on x, -0.25 on z
      .Ext(0.1).Ext(0.2).Ext(0.3)           // base colour
      .Ext(0.5).Ext(0.25)                   // spin 180, spin speed -0.25
      .Int(79).Int(199);                    // cutoff 89, length 249
  TScopedScript scope(s);
  ResetLightShaft(3);
  const TLightShaft& l = World.LightShafts[3];
  EXPECT_EQ(DrawLog(s), "I800 I2 I800 E E E E E E E I80 I200");
  EXPECT_EQ(l.Position.x, -300);
  EXPECT_EQ(l.Position.y, -World.WorldHalfY);
  EXPECT_EQ(l.Position.z, 100);
  EXPECT_EQ(l.Position.w, 1);
  EXPECT_EQ(l.Direction.y, 1);  // a floor light shines up
  EXPECT_FLOAT_EQ(l.Direction.x, 0.25f);
  EXPECT_FLOAT_EQ(l.Direction.z, -0.25f);
  EXPECT_FLOAT_EQ(l.BaseColour.w, 0.3f);
  // A reset shaft starts with zero alpha and is set to fade in, so it does not pop into view.
  EXPECT_EQ(l.Colour.w, 0);
  EXPECT_EQ(l.State, TShaftState::FadingIn);
  EXPECT_EQ(l.Spin, 180);
  EXPECT_EQ(l.SpinSpeed, -0.25);
  EXPECT_EQ(l.Cutoff, 89);
  EXPECT_EQ(l.Length, 249);
}

// Eye coordinates are twice the centred draw and look-at coordinates half of it: a draw of 0 in
// 800 gives -800 for the eye but -200 for the look-at. Eye heights can therefore leave the water
// and need the clamp, while look-at heights stay within half the water's half height.
TEST_F(Construction, CameraGoals) {
  World.WorldHalfY = 200;
  TRandomScript s;
  s.Int(800).Int(399).Int(0)    // eye: (800, 398 -> clamped 200, -800)
      .Int(0).Int(0).Int(799)   // eye goal: (-800, -400 -> -200, 798)
      .Int(400).Int(100).Int(0) // look-at: (0, -50, -200)
      .Int(0).Int(400).Int(1)   // look-at goal: (-200, 100, -199.5)
      .Int(0);                  // timer 300
  {
    TScopedScript scope(s);
    PickCameraGoals(true, true);
  }
  EXPECT_EQ(DrawLog(s), "I800 I400 I800 I800 I400 I800 I800 I400 I800 I800 I400 I800 I600");
  EXPECT_EQ(World.CameraEye.x, 800);
  EXPECT_EQ(World.CameraEye.y, 200);
  EXPECT_EQ(World.CameraEye.z, -800);
  EXPECT_EQ(World.CameraEyeGoal.y, -200);
  EXPECT_EQ(World.CameraLookAt.y, -50);
  EXPECT_EQ(World.CameraLookAtGoal.z, -199.5f);
  EXPECT_EQ(World.CameraTimer, 300);

  // Neither jump nor new look-at: only the eye goal and the timer change.
  const TVector4f eye = World.CameraEye, look = World.CameraLookAt, lookGoal = World.CameraLookAtGoal;
  TRandomScript t;
  t.Int(0).Int(0).Int(0).Int(5);
  {
    TScopedScript scope(t);
    PickCameraGoals(false, false);
  }
  // The skipped goals are not drawn at all, rather than drawn and discarded, so the two flags
  // change how many draws a call uses: 4 here against 13 above.
  EXPECT_EQ(DrawLog(t), "I800 I400 I800 I600");
  EXPECT_EQ(World.CameraEye.x, eye.x);
  EXPECT_EQ(World.CameraLookAt.x, look.x);
  EXPECT_EQ(World.CameraLookAtGoal.z, lookGoal.z);
  EXPECT_EQ(World.CameraEyeGoal.x, -800);
  EXPECT_EQ(World.CameraTimer, 305);

  TVector4f v{5, 400, -7, 0};
  ClampToWaterY(v);
  EXPECT_EQ(v.y, 200);
  EXPECT_EQ(v.x, 5);
}

TEST_F(Construction, EmittedParticle) {
  CurrentSettings.DymCoKtory = 10;
  TRandomScript s;
  s.Ext(0.5).Ext(1.0).Ext(0.0).Ext(0.5)   // size 0.7*s, x +0.05*s, y -0.05*s, z
      .Ext(1.0).Ext(0.0).Ext(0.5)         // velocity (0.1, -0.1, 0) times s for a burst
      .Ext(1.0)                           // life 0.32
      .Ext(0.25);                         // angle 90
  {
    TScopedScript scope(s);
    EmitParticle(TVector4f{0.1f, 0.2f, 0.3f, 1}, TParticleKind::Burst, 10, 20, 30, 2);
  }
  EXPECT_EQ(DrawLog(s), "E E E E E E E E E");
  ASSERT_EQ(World.ParticleList.size(), 1u);
  const TParticle& p = World.ParticleList[0];
  EXPECT_DOUBLE_EQ(p.Size, 1.4);
  EXPECT_DOUBLE_EQ(p.X, 10.1);
  EXPECT_DOUBLE_EQ(p.Y, 19.9);
  EXPECT_DOUBLE_EQ(p.Z, 30);
  EXPECT_DOUBLE_EQ(p.VX, 0.2);
  EXPECT_DOUBLE_EQ(p.VY, -0.2);
  EXPECT_DOUBLE_EQ(p.VZ, 0);
  EXPECT_DOUBLE_EQ(p.Life, 0.32);
  // The starting alpha is the particle's life, 0.32, and not the alpha of 1 passed in with the
  // colour.
  EXPECT_FLOAT_EQ(p.Colour.w, 0.32f);
  EXPECT_FLOAT_EQ(p.Colour.y, 0.2f);
  EXPECT_EQ(p.Angle, 90);
  EXPECT_EQ(p.Motion, RisingMotion);
}

// Only the first draw is planned; the script logs the rest, and the test walks that log block by
// block. The order is height, seven shafts, two meshes, camera, then the floor and surface choice.
TEST_F(Construction, WorldStartUpDrawsInOrder) {
  ClearCreatures();
  TRandomScript s;
  s.Int(199);  // half height 349
  TScopedScript scope(s);
  // What an earlier run leaves behind, in the variables no random draw sets.
  World.FrameCounter = 17;
  World.CameraSubject = 4;
  World.WaterColour = TVector4f{0.5f, 0.5f, 0.5f, 0.5f};
  World.ParticleEmitCounter = 3;
  StartWorld(12345);
  const std::size_t meshDraws = 49 + 49 + 49 * 49;
  const std::size_t shaftDraws = 12;
  ASSERT_GE(s.Log.size(), 1 + 7 * shaftDraws + 2 * meshDraws + 13 + 2);
  EXPECT_EQ(DrawLog(s, 0, 1), "I200");
  EXPECT_EQ(World.WorldHalfY, 349);
  EXPECT_EQ(World.WorldHalfX, 400);
  EXPECT_EQ(World.WorldHalfZ, 400);
  EXPECT_EQ(DrawLog(s, 1, shaftDraws), "I800 I2 I800 E E E E E E E I80 I200");
  // The running offset goes from 1 + 7 * 12 = 85 past 2 * 2499 mesh draws to 5083, then past 13
  // camera draws to 5096. A block that changes its number of draws shifts everything checked after
  // it.
  std::size_t at = 1 + 7 * shaftDraws;
  for (std::size_t k = 0; k < 2 * meshDraws; ++k) ASSERT_FALSE(s.Log[at + k].IsInt) << k;
  at += 2 * meshDraws;
  // The vertical range is 698 = 2 * 349, which shows that the height is settled before the camera
  // goals are drawn.
  EXPECT_EQ(DrawLog(s, at, 13), "I800 I698 I800 I800 I698 I800 I800 I698 I800 I800 I698 I800 I600");
  at += 13;
  EXPECT_EQ(DrawLog(s, at, 2), "I2 I2");
  // The choice is made in pairs of draws, so whatever number of retries the seed caused, an even
  // count remains.
  EXPECT_EQ((s.Log.size() - at) % 2, 0u);

  EXPECT_TRUE(World.CaterpillarList.empty());
  EXPECT_TRUE(World.JellyfishList.empty());
  EXPECT_TRUE(World.ParticleList.empty());
  EXPECT_EQ(World.FrameCounter, 0);
  EXPECT_EQ(World.CameraMode, TCameraMode::Roaming);
  EXPECT_EQ(World.CameraSubject, 0);
  EXPECT_EQ(World.CameraEase, 350);
  EXPECT_EQ(World.WaterColour.x + World.WaterColour.y + World.WaterColour.z + World.WaterColour.w, 0);
  EXPECT_EQ(World.WaterColourTimer, 0);
  EXPECT_EQ(World.WaterColourGoal.w, 1);
  EXPECT_EQ(World.ParticleEmitCounter, 0);
  ASSERT_EQ(World.LightShafts.size(), 7u);
  for (const TLightShaft& l : World.LightShafts) {
    // A reset alone leaves a shaft fading in, so start-up must override the state afterwards; each
    // shaft begins black and already fading out.
    EXPECT_EQ(l.State, TShaftState::FadingOut);
    EXPECT_EQ(l.Colour.x + l.Colour.y + l.Colour.z + l.Colour.w, 0);
  }
  EXPECT_TRUE(World.ShowFloor || World.ShowSurface);
}

TEST_F(Construction, FloorAndSurfaceChoiceRepeatsUntilOneIsShown) {
  // Everything before the choice is answered as a seeded run answered it; then the choice draws.
  const std::size_t drawsBeforeChoice = 1 + 7 * 12 + 2 * (49 + 49 + 49 * 49) + 13;
  TRandomScript seeded;
  {
    TScopedScript scope(seeded);
    StartWorld(12345);
  }
  // Guards the copy below, which would run past the end of the log if start-up made fewer draws.
  ASSERT_GE(seeded.Log.size(), drawsBeforeChoice + 2);
  struct TCase { std::vector<int> Draws; bool Surface, Floor; };
  // Each pair is surface first, then floor, and a 0, 0 pair is thrown away whole: {0, 0, 1, 0}
  // rejects one pair and then shows the surface alone.
  const TCase cases[] = {{{0, 0, 1, 0}, true, false}, {{0, 1}, false, true}, {{1, 1}, true, true},
                        {{0, 0, 0, 0, 1, 1}, true, true}};
  for (const TCase& c : cases) {
    TRandomScript s;
    s.Planned.assign(seeded.Log.begin(), seeded.Log.begin() + drawsBeforeChoice);
    for (int d : c.Draws) s.Int(d);
    {
      TScopedScript scope(s);
      StartWorld(12345);
    }
    EXPECT_EQ(World.ShowSurface, c.Surface);
    EXPECT_EQ(World.ShowFloor, c.Floor);
    // The exact count shows that drawing stops at the first accepted pair.
    EXPECT_EQ(s.Log.size(), drawsBeforeChoice + c.Draws.size());
    EXPECT_FALSE(s.KindMismatch);
  }
}
