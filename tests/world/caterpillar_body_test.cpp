// A caterpillar's body: the segments trailing the head, the head and the roaming target turned
// back at each of the six walls, and the segments fading in.

#include <cmath>

#include "world/caterpillar_steps.h"
#include "world_test_support.h"

namespace {

class CaterpillarBody : public QuietWorldTest {
 protected:
  void SetUp() override {
    QuietWorldTest::SetUp();
    CurrentSettings.Kolizje = false;
  }
};

// One of the six walls: the axis (0 x, 1 y, 2 z) and the side (+1 or -1).
struct TWall {
  int Axis;
  int Side;
};

constexpr TWall SixWalls[] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}, {2, 1}, {2, -1}};

double& Coordinate(TWazSegment& s, int axis) { return axis == 0 ? s.X : axis == 1 ? s.Y : s.Z; }
double& Velocity(TWazSegment& s, int axis) { return axis == 0 ? s.VX : axis == 1 ? s.VY : s.VZ; }

// Draws that leave a roaming caterpillar's target where it is, choose nothing new and add no
// jitter to its head.
TRandomScript StillRoaming() {
  TRandomScript s;
  s.Ext(0.5).Ext(0.5).Ext(0.5).Int(1).Ext(0.5).Ext(0.5).Ext(0.5);
  return s;
}

}  // namespace

// Angles trail on a scale shifted by 360 and are wrapped once each way, with no shortest-way
// handling: a heading crossing 0/360 swings the body round the long way.
TEST_F(CaterpillarBody, SegmentTrailsTheOneBeforeItByAQuarter) {
  struct TCase { double Own, Previous, Trailed; };
  const TCase cases[] = {
      {100, 200, 125},   // within 0..360: the plain 3:1 mean
      {350, 10, 265},    // across 0/360 the long way, wrapped down
      {10, 350, 95},
      {-30, -30, 330},   // a negative angle comes out shifted up
      {0, 0, 0},         // exactly 360 wraps to 0
      {359, 359, 359},
      {-400, -400, 320}, // below 0 even after the shift: wrapped up
  };
  const std::size_t n = std::size(cases);
  for (std::size_t k = 0; k < n; ++k) {
    // Pitch and yaw each take a different case, so neither can borrow the other's value.
    const TCase& p = cases[k];
    const TCase& y = cases[(k + 1) % n];
    TWazSegment own, before;
    own.Pitch = p.Own, before.Pitch = p.Previous;
    own.Yaw = y.Own, before.Yaw = y.Previous;
    own.X = 0, own.Y = 4, own.Z = -8;
    before.X = 8, before.Y = 0, before.Z = 8;
    own.Colour = {0, 1, 0.5f, 0.25f};
    before.Colour = {1, 0, 0.5f, 1};
    own.Specular = {0.3f, 0.3f, 0.3f, 0};
    TrailSegment(own, before);
    EXPECT_DOUBLE_EQ(own.Pitch, p.Trailed) << "pitch " << p.Own << " behind " << p.Previous;
    EXPECT_DOUBLE_EQ(own.Yaw, y.Trailed) << "yaw " << y.Own << " behind " << y.Previous;
    EXPECT_EQ(own.X, 2);
    EXPECT_EQ(own.Y, 3);
    EXPECT_EQ(own.Z, -4);
    EXPECT_FLOAT_EQ(own.Colour.x, 1 / 11.0f);
    EXPECT_FLOAT_EQ(own.Colour.y, 10 / 11.0f);
    EXPECT_FLOAT_EQ(own.Colour.z, 0.5f);
    EXPECT_EQ(own.Colour.w, 0.25f);  // the fade is each segment's own
    EXPECT_EQ(own.Specular.x, 0.3f);
  }
}

TEST_F(CaterpillarBody, BodyTrailsTheHeadAfterItMoved) {
  TWaz& c = AddCaterpillar(0, 0, 0, 20, 5);
  c.Segments[0].VX = 2;
  TRandomScript s = StillRoaming();
  TScopedScript scope(s);
  UpdateCaterpillar(c);
  const double headX = c.Segments[0].X;
  EXPECT_EQ(headX, 2);
  EXPECT_EQ(c.Segments[1].X, headX / 4);
  EXPECT_EQ(c.Segments[2].X, headX / 16);
  EXPECT_EQ(c.Segments[1].Yaw, (360 * 3 + c.Segments[0].Yaw + 360) / 4 - 360);
}

// A head past a wall keeps going this tick (its place is not clamped) but is turned back, on
// every wall, whichever way it was already moving.
TEST_F(CaterpillarBody, HeadPastAnyWallIsTurnedBackInward) {
  for (const TWall& w : SixWalls) {
    for (double outward : {1.0, -1.0}) {
      ClearCreatures();
      TWaz& c = AddCaterpillar(0, 0, 0, 20, 5);
      TWazSegment& head = c.Segments[0];
      const double half = HalfExtent(w.Axis);
      Coordinate(head, w.Axis) = w.Side * (half + 1);
      Velocity(head, w.Axis) = w.Side * outward;
      TRandomScript s = StillRoaming();
      {
        TScopedScript scope(s);
        UpdateCaterpillar(c);
      }
      // Turned inward, then pulled a further 0.05 toward the target at the centre.
      EXPECT_DOUBLE_EQ(Velocity(head, w.Axis), -w.Side * 1.05)
          << "axis " << w.Axis << " side " << w.Side << " outward " << outward;
      EXPECT_EQ(Coordinate(head, w.Axis), w.Side * (half + 1 + outward))
          << "axis " << w.Axis << " side " << w.Side;
    }
  }
}

TEST_F(CaterpillarBody, RoamingTargetStopsAtEveryWallAndTurnsBack) {
  for (const TWall& w : SixWalls) {
    ClearCreatures();
    TWaz& c = AddCaterpillar(0, 0, 0, 20, 5);
    double* target[3] = {&c.TargetX, &c.TargetY, &c.TargetZ};
    double* drift[3] = {&c.TargetVX, &c.TargetVY, &c.TargetVZ};
    const double half = HalfExtent(w.Axis);
    *target[w.Axis] = w.Side * (half - 0.25);
    *drift[w.Axis] = w.Side * 0.75;
    TRandomScript s = StillRoaming();
    {
      TScopedScript scope(s);
      UpdateCaterpillar(c);
    }
    EXPECT_EQ(*target[w.Axis], w.Side * half) << "axis " << w.Axis << " side " << w.Side;
    EXPECT_EQ(*drift[w.Axis], -w.Side * 0.75) << "axis " << w.Axis << " side " << w.Side;
    for (int other = 0; other < 3; ++other) {
      if (other == w.Axis) continue;
      EXPECT_EQ(*target[other], 0);
    }
  }
}

// Segments fade in while the caterpillar lives; once it is dying only the dying fade acts.
TEST_F(CaterpillarBody, SegmentsFadeInOnlyWhileAlive) {
  struct TCase { std::int32_t Dying; float Alpha; double After; };
  const TCase cases[] = {
      {0, 0.0f, 1 / 61.0},
      {0, 0.5f, (60 * 0.5 + 1) / 61},
      {0, 1.0f, 1.0},
      {5, 0.5f, 50 * 0.5 / 51},
  };
  for (const TCase& k : cases) {
    ClearCreatures();
    TWaz& c = AddCaterpillar(0, 0, 0, 20, 5);
    c.DyingCounter = k.Dying;
    for (TWazSegment& seg : c.Segments) seg.Colour.w = k.Alpha;
    UpdateCaterpillar(c);
    for (std::size_t i : {std::size_t{0}, std::size_t{7}, c.Segments.size() - 1}) {
      EXPECT_FLOAT_EQ(c.Segments[i].Colour.w, static_cast<float>(k.After))
          << "dying " << k.Dying << " alpha " << k.Alpha << " segment " << i;
    }
  }
}
