#include "world/water_colour.h"

#include "settings/settings.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// A short bright spell: a random colour of unit length; brightness does not touch it.
void ChooseBrightGoal() {
  const double r = RandExt();
  const double g = RandExt();
  const double b = RandExt();
  WaterColourGoal.x = static_cast<float>(r);
  WaterColourGoal.y = static_cast<float>(g);
  WaterColourGoal.z = static_cast<float>(b);
  Normalize(WaterColourGoal);
  WaterColourTimer = RandInt(250) + 50;
}

// A long dark spell: a deep blue-green scaled by the brightness setting.
void ChooseDarkGoal() {
  double r = RandExt() * 0.05;
  double g = RandExt() * 0.1;
  double b = RandExt() * 0.2;
  r *= Jasnosc;
  g *= Jasnosc;
  b *= Jasnosc;
  if (r > 1) r = 1;
  if (g > 1) g = 1;
  if (b > 1) b = 1;
  WaterColourGoal.x = static_cast<float>(r);
  WaterColourGoal.y = static_cast<float>(g);
  WaterColourGoal.z = static_cast<float>(b);
  WaterColourTimer = RandInt(1000) + 500;
}

}  // namespace

void UpdateWaterColour() {
  if (WaterColourTimer > 0) {
    --WaterColourTimer;
  } else if (RandInt(2) == 1) {
    ChooseBrightGoal();
  } else {
    ChooseDarkGoal();
  }
  WaterColour.x = static_cast<float>(RunningAverage(50, WaterColour.x, WaterColourGoal.x));
  WaterColour.y = static_cast<float>(RunningAverage(50, WaterColour.y, WaterColourGoal.y));
  WaterColour.z = static_cast<float>(RunningAverage(50, WaterColour.z, WaterColourGoal.z));
}
