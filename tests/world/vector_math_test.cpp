/*
 * Checks the world's angle, vector, easing, rounding and counter helpers against hand-worked
 * values, several of them as tables of inputs and wanted results. Angles are in degrees, with
 * heading 0 toward -z and 90 toward +x. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "world/vector_math.h"

TEST(HeadingDeg, CompassPoints) {
  struct TCase { double A, B, Want; };
  const TCase cases[] = {{1, 0, 90},   {0, 5, 180},  {-1, 0, 270}, {0, -5, 0},
                        {0, 0, 0},    {1, 1, 135},  {-1, 1, 225}, {1, -1, 45},
                        {-1, -1, 315}};
  for (const TCase& c : cases) EXPECT_NEAR(HeadingDeg(c.A, c.B), c.Want, 1e-9) << c.A << "," << c.B;
}

TEST(AnglesBetween, YawAndPitchOfTheDirectionFromBToA) {
  double yaw, pitch;
  // Coinciding points have no direction; the fixed answer is yaw 0 and pitch 90, the same pitch as
  // straight up.
  AnglesBetween({1, 2, 3, 0}, {1, 2, 3, 0}, yaw, pitch);
  EXPECT_EQ(yaw, 0);
  EXPECT_EQ(pitch, 90);
  AnglesBetween({0, 10, 0, 0}, {0, 0, 0, 0}, yaw, pitch);  // A above B
  EXPECT_EQ(pitch, 90);
  AnglesBetween({0, -10, 0, 0}, {0, 0, 0, 0}, yaw, pitch);  // A below B
  EXPECT_EQ(pitch, -90);
  AnglesBetween({1, 1, 0, 0}, {0, 0, 0, 0}, yaw, pitch);  // toward +x, 45 degrees up
  EXPECT_NEAR(yaw, 90, 1e-9);
  EXPECT_NEAR(pitch, 45, 1e-9);
  AnglesBetween({0, 0, -1, 0}, {0, 0, 0, 0}, yaw, pitch);  // toward -z, level
  EXPECT_NEAR(yaw, 0, 1e-9);
  EXPECT_NEAR(pitch, 0, 1e-9);
}

TEST(Normalize, ScalesOnlyXyzAndLeavesZeroAlone) {
  TVector4f zero{0, 0, 0, 5};
  Normalize(zero);
  EXPECT_EQ(zero.x, 0);
  EXPECT_EQ(zero.w, 5);
  TVector4f v{3, 0, 4, 7};
  Normalize(v);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.y, 0);
  EXPECT_FLOAT_EQ(v.z, 0.8f);
  EXPECT_EQ(v.w, 7);
}

TEST(NormalOf, CrossProductWithTheFirstOperandOnTheLeft) {
  const TVector4f n = NormalOf({1, 0, 0, 0}, {0, 1, 0, 0});
  EXPECT_FLOAT_EQ(n.z, 1);
  EXPECT_FLOAT_EQ(n.x, 0);
  const TVector4f m = NormalOf({0, 1, 0, 0}, {1, 0, 0, 0});
  EXPECT_FLOAT_EQ(m.z, -1);
}

TEST(RunningAverage, EasesByOneInNPlusOne) {
  EXPECT_DOUBLE_EQ(RunningAverage(5, 0, 1), 1.0 / 6);
  // With weight N the result is (N * old + new) / (N + 1), so weight 0 lands on the goal at once
  // and 350 gives 351 / 351.
  EXPECT_DOUBLE_EQ(RunningAverage(0, 3, 7), 7);
  EXPECT_DOUBLE_EQ(RunningAverage(350, 0, 351), 1);
}

TEST(SafeSqrt, ZeroAndPositive) {
  EXPECT_EQ(SafeSqrt(0), 0);
  EXPECT_EQ(SafeSqrt(16), 4);
}

TEST(TurnToward, TurnsByTwiceTheStepWithoutOvershoot) {
  struct TCase { double Angle, Target, Step, Want; };
  // Twice the step is the most an angle turns, so 10 becomes 12 but 49.5 stops at 50. The turn
  // takes the shorter way, through 0 from 359 to 1; an exact half turn, 100 to 280, goes down. A
  // 360 comes back as 0.
  const TCase cases[] = {
      {10, 50, 1, 12},    {49.5, 50, 1, 50}, {359, 1, 1, 1},   {1, 359, 1, 359},
      {100, 280, 1, 98},  {360, 360, 1, 0},  {50, 10, 5, 40},  {0, 0, 1, 0},
      {5, 355, 5, 355},
  };
  for (const TCase& c : cases) {
    double a = c.Angle;
    TurnToward(a, c.Target, c.Step);
    EXPECT_DOUBLE_EQ(a, c.Want) << c.Angle << " toward " << c.Target;
  }
}

TEST(RoundHalfEven, HalvesGoToEvenAndBrokenValuesToZero) {
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(1.5), 2);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  // NaN and infinity have no integer value, and converting them directly would be undefined
  // behaviour.
  EXPECT_EQ(RoundHalfEven(NAN), 0);
  EXPECT_EQ(RoundHalfEven(INFINITY), 0);
}

// A counter of a run of many months steps over its top to the lowest value; below it, + 1.
TEST(CountUp, AddsOneAndStepsOverTheTopWithoutOverflow) {
  const struct {
    std::int32_t Before, After;
  } cases[] = {{0, 1}, {-1, 0}, {41, 42}, {INT32_MAX - 1, INT32_MAX}, {INT32_MAX, INT32_MIN}};
  for (const auto& c : cases) {
    std::int32_t counter = c.Before;
    CountUp(counter);
    EXPECT_EQ(counter, c.After) << c.Before;
  }
}
