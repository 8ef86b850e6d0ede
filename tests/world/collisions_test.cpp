// Caterpillars pushing each other apart. The culled collision pass must give exactly what testing
// every pair in turn gives: the same pushes, the same random draws, in the same order.

#include <cmath>

#include "world/world_math.h"
#include "world_test_support.h"

namespace {

using Collisions = QuietWorldTest;

// Every fourth segment of c against every fourth segment of every other caterpillar, one distance
// per pair: the plain rule the culled pass must reproduce bit for bit.
void CollideEveryPair(TWaz& c) {
  for (std::size_t i = 0; i < c.Segments.size(); i += 4) {
    for (auto& other : World.CaterpillarList) {
      if (other.get() == &c) continue;
      for (std::size_t j = 0; j < other->Segments.size(); j += 4) {
        TWazSegment& a = c.Segments[i];
        TWazSegment& b = other->Segments[j];
        const double r = a.Radius + b.Radius;
        const double dx = a.X - b.X, dy = a.Y - b.Y, dz = a.Z - b.Z;
        const double d = SafeSqrt(dx * dx + dy * dy + dz * dz);
        if (!(d < r)) continue;
        double yaw, pitch;
        AnglesBetween(MakeVector4(a.X, a.Y, a.Z), MakeVector4(b.X, b.Y, b.Z), yaw, pitch);
        const double sy = WorldSin(yaw * DegToRad), cy = WorldCos(yaw * DegToRad);
        const double sp = WorldSin(pitch * DegToRad);
        a.X = b.X + r * sy;
        a.Y = b.Y + r * sp;
        a.Z = b.Z - r * cy;
        if (i == 0) {
          a.VX += sy + (RandExt() - 0.5) * 0.15;
          a.VY += sp + (RandExt() - 0.5) * 0.15;
          a.VZ += -cy + (RandExt() - 0.5) * 0.15;
        }
        if (j == 0) {
          TWazSegment& h = other->Segments[0];
          h.VX += -sy + (RandExt() - 0.5) * 0.15;
          h.VY += -sp + (RandExt() - 0.5) * 0.15;
          h.VZ += cy + (RandExt() - 0.5) * 0.15;
        }
      }
    }
  }
}

// A heap of caterpillars coiled through one small region, so that many segments overlap.
void BuildHeap(std::uint64_t seed, double spread) {
  ClearCreatures();
  SeedRandom(seed);
  const int count = 3 + RandInt(6);
  for (int k = 0; k < count; ++k) {
    TWaz& c = AddCaterpillar(0, 0, 0, 20 + RandInt(200));
    double x = (RandExt() - 0.5) * spread, y = (RandExt() - 0.5) * spread,
           z = (RandExt() - 0.5) * spread;
    for (TWazSegment& s : c.Segments) {
      x += (RandExt() - 0.5) * 6, y += (RandExt() - 0.5) * 6, z += (RandExt() - 0.5) * 6;
      s.X = x, s.Y = y, s.Z = z;
      s.Radius = RandInt(8) == 0 ? 0 : RandExt() * 9;
      s.VX = RandExt() - 0.5;
    }
  }
}

struct Snapshot {
  std::vector<double> values;
  std::size_t draws = 0;
};

Snapshot Take(std::size_t draws) {
  Snapshot s;
  for (auto& c : World.CaterpillarList)
    for (const TWazSegment& g : c->Segments)
      s.values.insert(s.values.end(), {g.X, g.Y, g.Z, g.VX, g.VY, g.VZ});
  s.draws = draws;
  return s;
}

Snapshot RunAll(void (*collide)(TWaz&), std::uint64_t seed, double spread) {
  BuildHeap(seed, spread);
  TRandomScript log;  // plans nothing: only counts the draws
  ScopedScript scope(log);
  SeedRandom(seed * 7 + 1);
  for (auto& c : World.CaterpillarList) collide(*c);
  return Take(log.log.size());
}

}  // namespace

TEST_F(Collisions, CulledPassEqualsTestingEveryPair) {
  std::size_t pushes = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    for (double spread : {10.0, 60.0, 400.0}) {
      const Snapshot fast = RunAll(&CollideCaterpillars, seed, spread);
      const Snapshot plain = RunAll(&CollideEveryPair, seed, spread);
      ASSERT_EQ(fast.draws, plain.draws) << "seed " << seed << " spread " << spread;
      ASSERT_EQ(fast.values.size(), plain.values.size());
      for (std::size_t k = 0; k < fast.values.size(); ++k)
        ASSERT_EQ(fast.values[k], plain.values[k]) << "seed " << seed << " value " << k;
      pushes += fast.draws;
    }
  }
  EXPECT_GT(pushes, 1000u);  // the heaps really did collide, heads included
}

TEST_F(Collisions, TouchingIsNotACollisionOverlappingIsPushedOut) {
  struct Case { double gap; bool pushed; };
  for (const Case& k : {Case{10.0, false}, Case{9.99, true}, Case{0.0, true}}) {
    ClearCreatures();
    TWaz& c = AddCaterpillar(k.gap, 0, 0, 20, 5);
    TWaz& o = AddCaterpillar(0, 0, 0, 20, 5);
    CollideCaterpillars(c);
    const TWazSegment& head = c.Segments[0];
    const double d = std::hypot(head.X - o.Segments[0].X, head.Y, head.Z);
    EXPECT_EQ(head.X != k.gap || head.Y != 0 || head.Z != 0, k.pushed) << k.gap;
    EXPECT_GE(d, 10 - 1e-9);
    EXPECT_EQ(o.Segments[0].X, 0);  // the other caterpillar's segment does not move
    EXPECT_EQ(o.Segments[0].VX != 0, k.pushed);  // but its head is nudged away
  }
}

TEST_F(Collisions, SwitchedOffCaterpillarsPassThroughEachOther) {
  for (bool on : {false, true}) {
    ClearCreatures();
    CurrentSettings.Kolizje = on;
    TWaz& a = AddCaterpillar(0, 0, 0, 20, 5);
    TWaz& b = AddCaterpillar(3, 0, 0, 20, 5);
    UpdateCaterpillar(a);
    UpdateCaterpillar(b);
    const double gap = std::hypot(a.Segments[4].X - b.Segments[4].X,
                                  a.Segments[4].Y - b.Segments[4].Y,
                                  a.Segments[4].Z - b.Segments[4].Z);
    if (on)
      EXPECT_GE(gap, 10 - 1e-9);
    else
      EXPECT_LT(gap, 10);
  }
}
