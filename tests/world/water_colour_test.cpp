// The water colour: bright goals of unit length, dark goals scaled by brightness.

#include <cmath>

#include "world/water_colour.h"
#include "world_test_support.h"

using WaterColourDrift = WorldTest;

TEST_F(WaterColourDrift, BrightnessScalesOnlyTheDarkGoals) {
  struct TCase { std::int32_t Brightness; double Draw; float Red, Green, Blue; };
  const TCase cases[] = {{0, 0.9, 0, 0, 0},
                        {1, 0.5, 0.025f, 0.05f, 0.1f},
                        {10, 0.5, 0.25f, 0.5f, 1.0f},
                        {10, 0.9, 0.45f, 0.9f, 1.0f}};
  for (const TCase& c : cases) {
    CurrentSettings.Jasnosc = c.Brightness;
    // At 0 the update chooses a new goal and so uses the scripted draws.
    World.WaterColourTimer = 0;
    TRandomScript s;
    // The 0 picks a dark goal, the three equal draws feed its channels and the last draw goes into
    // the timer. At brightness 10 a draw of 0.9 gives 0.45, 0.9 and 1.8, the last capped at 1.
    s.Int(0).Ext(c.Draw).Ext(c.Draw).Ext(c.Draw).Int(10);
    TScopedScript scope(s);
    UpdateWaterColour();
    EXPECT_FLOAT_EQ(World.WaterColourGoal.x, c.Red);
    EXPECT_FLOAT_EQ(World.WaterColourGoal.y, c.Green);
    EXPECT_FLOAT_EQ(World.WaterColourGoal.z, c.Blue);
    EXPECT_EQ(World.WaterColourGoal.w, 1);
    EXPECT_EQ(World.WaterColourTimer, 510);
  }
}

TEST_F(WaterColourDrift, BrightGoalsHaveUnitLengthAndTheWaterEasesTowardThem) {
  // Brightness 0 would turn a dark goal black, so a lit goal here shows that bright ones ignore
  // the setting.
  CurrentSettings.Jasnosc = 0;
  World.WaterColourTimer = 0;
  World.WaterColour = TVector4f{0, 0, 0, 0};
  TRandomScript s;
  s.Int(1).Ext(0.3).Ext(0.3).Ext(0.3).Int(0);
  TScopedScript scope(s);
  UpdateWaterColour();
  const float third = static_cast<float>(1 / std::sqrt(3.0));
  EXPECT_FLOAT_EQ(World.WaterColourGoal.x, third);
  EXPECT_FLOAT_EQ(World.WaterColourGoal.z, third);
  EXPECT_EQ(World.WaterColourTimer, 50);
  // One step from black covers 1/51 of the way, about 0.0113.
  EXPECT_FLOAT_EQ(World.WaterColour.x, third / 51);
  EXPECT_EQ(World.WaterColour.w, 0);  // alpha never changes
  UpdateWaterColour();
  EXPECT_EQ(World.WaterColourTimer, 49);
}
