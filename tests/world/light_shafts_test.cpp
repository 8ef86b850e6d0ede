// The seven light shafts: fading, the lights switch, and their shapes.

#include <algorithm>
#include <cmath>

#include "world_test_support.h"

using LightShafts_ = WorldTest;

TEST_F(LightShafts_, SwitchedOffTheyStayDarkForTheWholeRun) {
  CurrentSettings.Swiatla = false;
  Tick(3000);
  for (const TLightShaft& l : World.LightShafts) {
    EXPECT_EQ(l.Colour.x + l.Colour.y + l.Colour.z + l.Colour.w, 0);
    EXPECT_EQ(l.State, TShaftState::FadingOut);
  }
}

TEST_F(LightShafts_, FadeInTakesTwoHundredTicksAndHoldsAtExactlyOne) {
  ResetLightShaft(0);
  TLightShaft& l = World.LightShafts[0];
  int ticks = 0;
  while (l.State == TShaftState::FadingIn && ticks < 1000) {
    UpdateLightShafts();
    ++ticks;
    EXPECT_LE(l.Fade, 1.0);
  }
  EXPECT_NEAR(ticks, 200, 1);
  EXPECT_EQ(l.Fade, 1.0);
  EXPECT_FLOAT_EQ(l.Colour.w, 0.3f);
  const double len = std::sqrt(double(l.Direction.x) * l.Direction.x +
                               double(l.Direction.y) * l.Direction.y +
                               double(l.Direction.z) * l.Direction.z);
  EXPECT_NEAR(len, 1, 1e-6);
}

TEST_F(LightShafts_, ConeRadiusWidensWithTheCutoff) {
  for (double cutoff : {89.0, 10.0}) {
    TLightShaft& l = World.LightShafts[1];
    l.Cutoff = cutoff;
    l.Length = 100;
    UpdateLightShafts();
    EXPECT_DOUBLE_EQ(l.ConeRadius, 100 * cutoff / (90 - cutoff));
  }
}

TEST_F(LightShafts_, ShaftsShineIntoTheWater) {
  for (int k = 0; k < 200; ++k) {
    ResetLightShaft(k % 7);
    const TLightShaft& l = World.LightShafts[k % 7];
    ASSERT_TRUE(l.Position.y == World.WorldHalfY || l.Position.y == -World.WorldHalfY);
    EXPECT_EQ(l.Direction.y < 0, l.Position.y > 0);
    EXPECT_GE(l.Cutoff, 10);
    EXPECT_LE(l.Cutoff, 89);
  }
}

TEST_F(LightShafts_, AResetShaftShowsNothingInItsTick) {
  World.LightShafts[0].State = World.LightShafts[1].State = TShaftState::Lit;
  World.LightShafts[0].Fade = World.LightShafts[1].Fade = 1;
  TLightShaft& l = World.LightShafts[2];
  l.State = TShaftState::FadingOut;
  l.Fade = 0.01;
  TRandomScript s;
  s.Int(1).Int(1).Int(0);  // shafts 0 and 1 stay lit; the one-in-500 reset comes up for shaft 2
  TScopedScript scope(s);
  UpdateLightShafts();
  EXPECT_EQ(DrawLog(s, 0, 4), "I50 I50 I500 I800");
  EXPECT_EQ(l.State, TShaftState::FadingIn);
  EXPECT_EQ(l.Fade, 0);
  EXPECT_EQ(l.Colour.x + l.Colour.y + l.Colour.z + l.Colour.w, 0);
  EXPECT_DOUBLE_EQ(l.ConeRadius, l.Length * l.Cutoff / (90 - l.Cutoff));
}

// A lit shaft that starts to fade loses 0.04 a tick, showing BaseColour times Fade as it goes,
// and only once it is dark does it draw its one-in-500 chance of a new place.
TEST_F(LightShafts_, FadeOutTakesTwentyFiveTicksThenWaitsInTheDark) {
  for (TLightShaft& l : World.LightShafts) l.State = TShaftState::FadingIn, l.Fade = 0;
  TLightShaft& l = World.LightShafts[0];
  l.State = TShaftState::Lit;
  l.Fade = 1;
  l.BaseColour = {0.5f, 0.25f, 1, 0.3f};
  TRandomScript s;
  s.Int(0).Int(1);  // the lit shaft starts fading; once dark it stays where it is
  TScopedScript scope(s);
  UpdateLightShafts();
  EXPECT_EQ(l.State, TShaftState::FadingOut);
  EXPECT_EQ(l.Fade, 1);

  int ticks = 0;
  double fade = 1;
  while (l.Fade > 0 && ticks < 100) {
    UpdateLightShafts();
    ++ticks;
    fade = std::max(0.0, fade - 0.04);
    ASSERT_NEAR(l.Fade, fade, 1e-12) << "tick " << ticks;
    EXPECT_FLOAT_EQ(l.Colour.x, static_cast<float>(0.5 * l.Fade));
    EXPECT_FLOAT_EQ(l.Colour.w, static_cast<float>(0.3f * l.Fade));
  }
  EXPECT_NEAR(ticks, 25, 1);
  EXPECT_EQ(l.State, TShaftState::FadingOut);
  EXPECT_EQ(DrawLog(s), "I50 I500");  // the wait begins with the tick it went dark
  EXPECT_EQ(l.Colour.x + l.Colour.y + l.Colour.z + l.Colour.w, 0);
}
