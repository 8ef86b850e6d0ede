/*
 * Moves the water colour a small step each tick toward a goal that is replaced once its timer has
 * run out. Goal, timer and colour persist in World between ticks. The draws come from the shared
 * generator, so their number and order affect whatever is drawn later.
 */
#include "world/water_colour.h"

#include "settings/settings.h"
#include "world/random.h"
#include "world/world_instance.h"

namespace {

// A short bright spell: a random colour of unit length; brightness does not touch it.
void ChooseBrightGoal() {
  const double r = RandExt();
  const double g = RandExt();
  const double b = RandExt();
  World.WaterColourGoal.x = static_cast<float>(r);
  World.WaterColourGoal.y = static_cast<float>(g);
  World.WaterColourGoal.z = static_cast<float>(b);
  Normalize(World.WaterColourGoal);
  World.WaterColourTimer = RandInt(250) + 50;
}

// A long dark spell: a deep blue-green scaled by the brightness setting.
void ChooseDarkGoal() {
  double r = RandExt() * 0.05;
  double g = RandExt() * 0.1;
  double b = RandExt() * 0.2;
  r *= CurrentSettings.Jasnosc;
  g *= CurrentSettings.Jasnosc;
  b *= CurrentSettings.Jasnosc;
  // Blue reaches its cap first, and only with a brightness above 5, as 0.2 * 5 = 1.
  if (r > 1) r = 1;
  if (g > 1) g = 1;
  if (b > 1) b = 1;
  World.WaterColourGoal.x = static_cast<float>(r);
  World.WaterColourGoal.y = static_cast<float>(g);
  World.WaterColourGoal.z = static_cast<float>(b);
  World.WaterColourTimer = RandInt(1000) + 500;
}

}  // namespace

void UpdateWaterColour() {
  // A timer of 50 holds its goal for 51 ticks: the one that picks it and 50 that count down.
  if (World.WaterColourTimer > 0) {
    --World.WaterColourTimer;
  } else if (RandInt(2) == 1) {
    ChooseBrightGoal();
  } else {
    ChooseDarkGoal();
  }
  TVector4f& colour = World.WaterColour;
  const TVector4f& goal = World.WaterColourGoal;
  // Each step closes 1/51 of the gap: from 0 toward 0.51 the first gives 0.01.
  colour.x = static_cast<float>(RunningAverage(50, colour.x, goal.x));
  colour.y = static_cast<float>(RunningAverage(50, colour.y, goal.y));
  colour.z = static_cast<float>(RunningAverage(50, colour.z, goal.z));
}
