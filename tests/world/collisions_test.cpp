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

struct TSnapshot {
  std::vector<double> Values;
  std::size_t Draws = 0;
};

TSnapshot Take(std::size_t draws) {
  TSnapshot s;
  for (auto& c : World.CaterpillarList)
    for (const TWazSegment& g : c->Segments)
      s.Values.insert(s.Values.end(), {g.X, g.Y, g.Z, g.VX, g.VY, g.VZ});
  s.Draws = draws;
  return s;
}

TSnapshot RunAll(void (*collide)(TWaz&), std::uint64_t seed, double spread) {
  BuildHeap(seed, spread);
  TRandomScript log;  // plans nothing: only counts the draws
  TScopedScript scope(log);
  SeedRandom(seed * 7 + 1);
  for (auto& c : World.CaterpillarList) collide(*c);
  return Take(log.Log.size());
}

}  // namespace

TEST_F(Collisions, CulledPassEqualsTestingEveryPair) {
  std::size_t pushes = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    for (double spread : {10.0, 60.0, 400.0}) {
      const TSnapshot fast = RunAll(&CollideCaterpillars, seed, spread);
      const TSnapshot plain = RunAll(&CollideEveryPair, seed, spread);
      ASSERT_EQ(fast.Draws, plain.Draws) << "seed " << seed << " spread " << spread;
      ASSERT_EQ(fast.Values.size(), plain.Values.size());
      for (std::size_t k = 0; k < fast.Values.size(); ++k)
        ASSERT_EQ(fast.Values[k], plain.Values[k]) << "seed " << seed << " value " << k;
      pushes += fast.Draws;
    }
  }
  EXPECT_GT(pushes, 1000u);  // the heaps really did collide, heads included
}

TEST_F(Collisions, TouchingIsNotACollisionOverlappingIsPushedOut) {
  struct TCase { double Gap; bool Pushed; };
  for (const TCase& k : {TCase{10.0, false}, TCase{9.99, true}, TCase{0.0, true}}) {
    ClearCreatures();
    TWaz& c = AddCaterpillar(k.Gap, 0, 0, 20, 5);
    TWaz& o = AddCaterpillar(0, 0, 0, 20, 5);
    CollideCaterpillars(c);
    const TWazSegment& head = c.Segments[0];
    const double d = std::hypot(head.X - o.Segments[0].X, head.Y, head.Z);
    EXPECT_EQ(head.X != k.Gap || head.Y != 0 || head.Z != 0, k.Pushed) << k.Gap;
    EXPECT_GE(d, 10 - 1e-9);
    EXPECT_EQ(o.Segments[0].X, 0);  // the other caterpillar's segment does not move
    EXPECT_EQ(o.Segments[0].VX != 0, k.Pushed);  // but its head is nudged away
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
