// How caterpillars hunt, follow, steer, die and leave the list.

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "world/caterpillar_steps.h"
#include "world_test_support.h"

namespace {

class Caterpillars : public QuietWorldTest {
 protected:
  void SetUp() override {
    QuietWorldTest::SetUp();
    CurrentSettings.Kolizje = false;
  }
};

double Speed(const TWazSegment& s) { return std::sqrt(s.VX * s.VX + s.VY * s.VY + s.VZ * s.VZ); }

}  // namespace

TEST_F(Caterpillars, TwoHuntersOnePreyTheFirstEatsAndBothRoam) {
  CurrentSettings.DymCoKtory = 10;
  TRobak& prey = AddJellyfish(0, 0, 0);
  TWaz& first = AddCaterpillar(10, 0, 0);
  TWaz& second = AddCaterpillar(15, 0, 0);
  first.Mode = second.Mode = TCaterpillarMode::Hunting;
  first.Prey = second.Prey = &prey;

  UpdateCaterpillar(first);
  EXPECT_TRUE(prey.Eaten);
  EXPECT_EQ(second.Mode, TCaterpillarMode::Roaming);
  EXPECT_EQ(second.Prey, nullptr);
  EXPECT_EQ(first.Prey, nullptr);
  EXPECT_GE(World.ParticleList.size(), 31u);  // the catch bursts into 31 to 70 bubbles
  EXPECT_LE(World.ParticleList.size(), 70u + 20u);

  UpdateJellyfishes();  // an eaten jellyfish is updated once more and removed
  EXPECT_TRUE(World.JellyfishList.empty());
}

TEST_F(Caterpillars, NearestJellyfishSkipsEatenAndPrefersTheEarlierOfEquals) {
  AddJellyfish(100, 0, 0);
  AddJellyfish(0, 0, 50).Eaten = true;
  AddJellyfish(-100, 0, 0);
  AddJellyfish(0, 300, 0);
  EXPECT_EQ(NearestJellyfish(300, 0, 0, 0), 0);
  EXPECT_EQ(NearestJellyfish(99, 0, 0, 0), -1);
  EXPECT_EQ(NearestJellyfish(300, 0, 250, 0), 3);
  World.JellyfishList[0]->Eaten = true;
  EXPECT_EQ(NearestJellyfish(100, 0, 0, 0), 2);  // exactly at the range still counts
}

TEST_F(Caterpillars, DestroyingAPartnerSendsOnlyItsFollowersBackToRoaming) {
  TWaz& a = AddCaterpillar(0, 0, 0);
  TWaz& b = AddCaterpillar(100, 0, 0);
  TWaz& c = AddCaterpillar(200, 0, 0);
  AddCaterpillar(300, 0, 0);
  a.Mode = c.Mode = TCaterpillarMode::Following;
  a.Partner = c.Partner = &b;

  World.CaterpillarList.Remove(3);  // nobody follows it
  EXPECT_EQ(a.Mode, TCaterpillarMode::Following);
  EXPECT_EQ(c.Partner, &b);

  World.CaterpillarList.Remove(1);
  EXPECT_EQ(a.Mode, TCaterpillarMode::Roaming);
  EXPECT_EQ(a.Partner, nullptr);
  EXPECT_EQ(c.Mode, TCaterpillarMode::Roaming);
  EXPECT_EQ(c.Partner, nullptr);
}

TEST_F(Caterpillars, FollowerNearItsPartnerBurstsAndGlows) {
  CurrentSettings.DymCoKtory = 10;
  TWaz& a = AddCaterpillar(0, 0, 0);
  TWaz& b = AddCaterpillar(20, 0, 0);
  a.Mode = TCaterpillarMode::Following;
  a.Partner = &b;
  a.EyeColour.w = 0.1f;
  UpdateCaterpillar(a);
  EXPECT_GE(World.ParticleList.size(), 2u);
  EXPECT_FLOAT_EQ(a.EyeColour.w, static_cast<float>((5 * 0.1f + 1) / 6.0));
  EXPECT_EQ(a.TargetX, 20);
}

TEST_F(Caterpillars, IntentionsNeedCompanyOrPrey) {
  TWaz& lone = AddCaterpillar(0, 0, 0);
  for (int r : {8, 3}) {  // follow with no one to follow; hunt with no jellyfish
    TRandomScript s;
    s.Ext(0.5).Ext(0.5).Ext(0.5).Int(0).Int(r);
    {
      TScopedScript scope(s);
      UpdateCaterpillar(lone);
    }
    EXPECT_EQ(lone.Mode, TCaterpillarMode::Roaming);
    EXPECT_EQ(DrawLog(s, 3, 2), "I200 I10");
    EXPECT_EQ(DrawLog(s, 5, 1), "E");  // straight on to the head's jitter
  }
}

TEST_F(Caterpillars, IntentionPicksAPartnerOtherThanItself) {
  TWaz& a = AddCaterpillar(0, 0, 0);
  TWaz& b = AddCaterpillar(50, 0, 0);
  TRandomScript s;
  s.Ext(0.5).Ext(0.5).Ext(0.5).Int(0).Int(9).Int(0).Int(0).Int(1);
  TScopedScript scope(s);
  UpdateCaterpillar(a);
  EXPECT_EQ(a.Mode, TCaterpillarMode::Following);
  EXPECT_EQ(a.Partner, &b);
  EXPECT_EQ(DrawLog(s, 3, 5), "I200 I10 I2 I2 I2");
}

TEST_F(Caterpillars, HeadIsPulledOnlyOnAxesOffTarget) {
  TWaz& c = AddCaterpillar(0, 5, -5);
  TRandomScript s;
  s.Ext(0.5).Ext(0.5).Ext(0.5).Int(1)   // target stays at the centre, no new intention
      .Ext(0.5).Ext(0.5).Ext(0.5);      // no jitter
  TScopedScript scope(s);
  UpdateCaterpillar(c);
  const TWazSegment& head = c.Segments[0];
  EXPECT_EQ(head.VX, 0);
  EXPECT_LT(head.VY, 0);
  EXPECT_GT(head.VZ, 0);
  EXPECT_NEAR(Speed(head), 2.5 / 6, 1e-12);  // a slow roaming head is brought up to MaxSpeed/6
}

TEST_F(Caterpillars, RoamingHeadAtRestOnItsTargetStaysAtRest) {
  TWaz& c = AddCaterpillar(0, 0, 0);
  TRandomScript s;
  s.Ext(0.5).Ext(0.5).Ext(0.5).Int(1).Ext(0.5).Ext(0.5).Ext(0.5);
  TScopedScript scope(s);
  UpdateCaterpillar(c);
  EXPECT_EQ(Speed(c.Segments[0]), 0);
}

TEST_F(Caterpillars, RoamingSpeedIsCappedAtMaxSpeed) {
  TWaz& c = AddCaterpillar(0, 0, 0);
  c.Segments[0].VX = 30;
  UpdateCaterpillar(c);
  EXPECT_NEAR(Speed(c.Segments[0]), 2.5, 1e-12);
  EXPECT_GT(c.Segments[0].X, 0);
}

TEST_F(Caterpillars, ChaseSurgesTurnsAtMostTwoDegreesAndOpensTheJaws) {
  struct TCase { double PreyX; bool Near; };
  for (const TCase& k : {TCase{200, false}, TCase{50, true}}) {
    TRobak& prey = AddJellyfish(k.PreyX, 0, -40);
    TWaz& c = AddCaterpillar(0, 0, 0);
    c.Segments[0].VZ = -2;  // heading 0
    c.Mode = TCaterpillarMode::Hunting;
    c.Prey = &prey;
    c.JawAngle = 40;
    World.FrameCounter = 1000;
    TRandomScript script;
    script.Int(1).Ext(0.5).Ext(0.5).Ext(0.5);  // no new intention, no jitter
    {
      TScopedScript scope(script);
      UpdateCaterpillar(c);
    }
    const TWazSegment& head = c.Segments[0];
    // Before the turn the pull toward the prey gave (0.05, -2.05); the prey lies far to the right.
    const double before = HeadingDeg(0.05, -2.05);
    const double heading = HeadingDeg(head.VX, head.VZ);
    EXPECT_NEAR(heading - before, 2.0, 1e-9);
    const double s = std::hypot(head.VX, head.VZ);
    EXPECT_GE(s, 1);
    EXPECT_LE(s, 3.5);
    if (k.Near)
      EXPECT_NEAR(c.JawAngle, (15 * 40 + 10) / 16.0, 1e-9);
    else
      EXPECT_TRUE(c.JawAngle >= 20 && c.JawAngle <= 70);
    ClearCreatures();
  }
}

TEST_F(Caterpillars, DyingStartsAfterLifeRunsOut) {
  TWaz& c = AddCaterpillar(0, 0, 0);
  c.LifeTicks = 1;
  c.Mode = TCaterpillarMode::Following;
  TWaz& other = AddCaterpillar(500, 0, 0);
  c.Partner = &other;
  c.Mode = TCaterpillarMode::Roaming;
  TRandomScript s;
  s.Ext(0.5).Ext(0.5).Ext(0.5).Int(1).Ext(0.5).Ext(0.5).Ext(0.5).Ext(0.5).Ext(0.5).Ext(0.5)
      .Int(0);
  TScopedScript scope(s);
  UpdateCaterpillar(c);
  EXPECT_EQ(DrawLog(s, 10, 1), "I3000");
  EXPECT_EQ(c.LifeTicks, 0);
  EXPECT_EQ(c.DyingCounter, 1);
  EXPECT_EQ(c.Mode, TCaterpillarMode::Roaming);
}

TEST_F(Caterpillars, DyingFadesSwellsThenBurstsAndLeavesWithoutSkippingTheNext) {
  CurrentSettings.DymCoKtory = 10;
  AddCaterpillar(-300, 0, 0);
  TWaz& dying = AddCaterpillar(0, 0, 0, 21, 4);
  TWaz& behind = AddCaterpillar(300, 0, 0);
  dying.DyingCounter = 1;
  const int eyeGlowBefore = static_cast<int>(dying.EyeColour.w * 1000);
  for (int t = 0; t < 99; ++t) UpdateCaterpillar(dying);
  EXPECT_EQ(dying.DyingCounter, 100);
  EXPECT_NEAR(dying.Segments[5].Colour.w, std::pow(50.0 / 51, 99), 1e-4);
  EXPECT_GT(dying.Segments[5].Radius, 4);
  EXPECT_EQ(static_cast<int>(dying.EyeColour.w * 1000), eyeGlowBefore);  // no behaviour while dying
  EXPECT_FALSE(dying.Finished);

  World.ParticleList.clear();
  const std::int32_t lifeBehind = behind.LifeTicks;
  UpdateCaterpillars();
  ASSERT_EQ(World.CaterpillarList.size(), 2u);
  EXPECT_EQ(World.CaterpillarList[1].get(), &behind);
  EXPECT_EQ(behind.LifeTicks, lifeBehind - 1);  // updated in the same pass
  EXPECT_GE(World.ParticleList.size(), 4u * 21);      // four bubbles a segment, every one let through
}

TEST_F(Caterpillars, NoSpawnDrawWhenTheListIsFull) {
  TRandomScript s;
  TScopedScript scope(s);
  UpdateCaterpillars();
  EXPECT_TRUE(s.Log.empty());
  CurrentSettings.MaxWezy = 1;
  s.Int(5);
  UpdateCaterpillars();
  EXPECT_EQ(DrawLog(s, 0, 1), "I150");
  EXPECT_TRUE(World.CaterpillarList.empty());
}

// Both hunters come within reach in the same pass: the first in the list eats, which sends the
// second back to roaming before its own turn, so only one catch bursts; the jellyfish pass of the
// same tick removes the eaten one.
TEST_F(Caterpillars, TwoHuntersReachingOnePreyInOnePassMakeOneCatch) {
  CurrentSettings.DymCoKtory = 10;
  TRobak& prey = AddJellyfish(0, 0, 0);
  TWaz& first = AddCaterpillar(10, 0, 0);
  TWaz& second = AddCaterpillar(-10, 0, 0);
  first.Mode = second.Mode = TCaterpillarMode::Hunting;
  first.Prey = second.Prey = &prey;
  TRandomScript s;  // answers nothing itself: logs the seeded draws
  {
    TScopedScript scope(s);
    Tick();
  }

  int catches = 0;
  std::size_t burst = 0;
  for (const TRandomDraw& d : s.Log) {
    if (d.IsInt && d.Argument == 40) ++catches, burst = 31 + static_cast<std::size_t>(d.Value);
  }
  EXPECT_EQ(catches, 1);
  EXPECT_TRUE(World.JellyfishList.empty());
  for (const TWaz* c : {&first, &second}) {
    EXPECT_EQ(c->Mode, TCaterpillarMode::Roaming);
    EXPECT_EQ(c->Prey, nullptr);
  }
  // The one burst comes out at the prey.
  std::size_t atPrey = 0;
  for (const TParticle& p : World.ParticleList) atPrey += std::fabs(p.X) < 2 && std::fabs(p.Y) < 2;
  EXPECT_EQ(atPrey, burst);
}

// The heading turns by at most 2 degrees a tick and the climb by at most 10, each toward the
// quarry; the horizontal speed is the surge whatever the climb.
TEST_F(Caterpillars, ChaseTurnsHeadingAndClimbEachByItsOwnStep) {
  struct TCase { double X, Y, Z; double Turn, Climb; };
  const TCase cases[] = {
      {200, 0, -40, 2, 0},     // far to the right, level
      {-200, 0, -40, -2, 0},   // far to the left
      {0, 300, -100, 0, 10},   // straight ahead, high above
      {0, -300, -100, 0, -10}, // straight ahead, far below
  };
  for (const TCase& k : cases) {
    ClearCreatures();
    TRobak& prey = AddJellyfish(k.X, k.Y, k.Z);
    TWaz& c = AddCaterpillar(0, 0, 0);
    c.Segments[0].VZ = -2;  // heading 0, level
    c.Mode = TCaterpillarMode::Hunting;
    c.Prey = &prey;
    World.FrameCounter = 1000;
    TRandomScript script;
    script.Int(1).Ext(0.5).Ext(0.5).Ext(0.5);  // no new intention, no jitter
    {
      TScopedScript scope(script);
      UpdateCaterpillar(c);
    }
    // The velocity before the turn: (0, 0, -2) pulled 0.05 toward the prey on each axis.
    const auto pull = [](double to) { return to > 0 ? 0.05 : (to < 0 ? -0.05 : 0.0); };
    const double vx = pull(k.X), vy = pull(k.Y), vz = -2 + pull(k.Z);
    const double headingBefore = HeadingDeg(vx, vz);
    const double climbBefore = HeadingDeg(std::hypot(vx, vz), vy);

    const TWazSegment& head = c.Segments[0];
    const double s = std::hypot(head.VX, head.VZ);
    double turned = HeadingDeg(head.VX, head.VZ) - headingBefore;
    if (turned > 180) turned -= 360;
    if (turned < -180) turned += 360;
    const double climb = std::acos(-head.VY / s) / DegToRad;
    EXPECT_NEAR(turned, k.Turn, 1e-9) << k.X << " " << k.Y;
    EXPECT_NEAR(climb - climbBefore, k.Climb, 1e-9) << k.X << " " << k.Y;
    EXPECT_GE(s, 1);
    EXPECT_LE(s, 3.5);
  }
}

// The burst: four bubbles a segment, in body order, each in the segment's own (faded) colour and
// sized by its (swollen) radius, and ordinary bubbles rather than a flying-apart burst.
TEST_F(Caterpillars, DeathBurstTakesEachSegmentsColourAndSize) {
  CurrentSettings.DymCoKtory = 10;
  TWaz& c = AddCaterpillar(0, 0, 0, 21, 4);
  c.DyingCounter = 100;
  for (std::size_t i = 0; i < c.Segments.size(); ++i) {
    TWazSegment& seg = c.Segments[i];
    seg.Radius = 2 + static_cast<double>(i);
    seg.Colour = {0.04f * static_cast<float>(i), 0.5f, 1 - 0.04f * static_cast<float>(i), 0.2f};
  }
  TRandomScript s;  // answers nothing itself: logs the seeded draws
  {
    TScopedScript scope(s);
    UpdateCaterpillar(c);
  }
  EXPECT_TRUE(c.Finished);
  ASSERT_EQ(World.ParticleList.size(), 4 * c.Segments.size());
  // Six draws of the head's steering come first, then nine for each bubble, size first.
  constexpr std::size_t Steering = 6, PerBubble = 9;
  ASSERT_EQ(s.Log.size(), Steering + PerBubble * World.ParticleList.size());
  for (std::size_t k = 0; k < World.ParticleList.size(); ++k) {
    const TWazSegment& seg = c.Segments[k / 4];
    const TParticle& p = World.ParticleList[k];
    const std::size_t first = Steering + PerBubble * k;
    EXPECT_DOUBLE_EQ(p.Size, (s.Log[first].Value * 0.6 + 0.4) * seg.Radius) << "bubble " << k;
    EXPECT_NEAR(p.X, seg.X, 0.05 * seg.Radius) << "bubble " << k;
    EXPECT_EQ(p.Colour.x, seg.Colour.x) << "bubble " << k;
    EXPECT_EQ(p.Colour.y, seg.Colour.y) << "bubble " << k;
    EXPECT_EQ(p.Colour.z, seg.Colour.z) << "bubble " << k;
    // An ordinary bubble: a burst's would be faster by the segment's radius.
    EXPECT_DOUBLE_EQ(p.VX, (s.Log[first + 4].Value * 2 - 1) * 0.1) << "bubble " << k;
  }
}

// The distances at which a chase changes, each at, just inside and just outside its bound, with
// the offset spread over all three axes so that none of them can be left out of the distance:
// a hunter eats its prey from 20 units, a follower bursts into bubbles from 30, and the jaws
// open wide under 35, close under 80 and beat with the surge beyond.
namespace {

struct TDistanceCase {
  double Dx, Dy, Dz;
  bool Within;
};

// At the bound (a 3-4-5 triangle in two axes), just inside it, and just outside in each axis.
std::vector<TDistanceCase> AroundTheBound(double bound, bool boundIsWithin) {
  const double a = bound * 3 / 5, b = bound * 4 / 5;
  return {{a, b, 0, boundIsWithin},   {0, a, b, boundIsWithin},    {b, 0, a, boundIsWithin},
          {a, b - 0.01, 0, true},     {a, b, 0.01, false},         {0.01, a, b, false},
          {b, 0.01, a, false},        {a + 0.01, b, 0, false}};
}

std::string Where(const TDistanceCase& c) {
  return "(" + std::to_string(c.Dx) + ", " + std::to_string(c.Dy) + ", " + std::to_string(c.Dz) +
         ")";
}

}  // namespace

TEST_F(Caterpillars, CatchFollowBurstAndJawsChangeExactlyAtTheirDistances) {
  CurrentSettings.DymCoKtory = 10;  // every bubble asked for is made
  for (const TDistanceCase& c : AroundTheBound(20, true)) {
    TRobak& prey = AddJellyfish(c.Dx, c.Dy, c.Dz);
    TWaz& hunter = AddCaterpillar(0, 0, 0);
    hunter.Mode = TCaterpillarMode::Hunting;
    hunter.Prey = &prey;
    UpdateBehaviour(hunter);
    EXPECT_EQ(prey.Eaten, c.Within) << "prey at " << Where(c);
    ClearCreatures();
    World.ParticleList.clear();
  }
  for (const TDistanceCase& c : AroundTheBound(30, true)) {
    TWaz& follower = AddCaterpillar(0, 0, 0);
    TWaz& partner = AddCaterpillar(c.Dx, c.Dy, c.Dz);
    follower.Mode = TCaterpillarMode::Following;
    follower.Partner = &partner;
    UpdateBehaviour(follower);
    EXPECT_EQ(!World.ParticleList.empty(), c.Within) << "partner at " << Where(c);
    ClearCreatures();
    World.ParticleList.clear();
  }

  // From a jaw angle of 40 at tick 0, where the surge's wave stands at its middle (0.5):
  constexpr double Wide = (4 * 40 + 85) / 5.0, Closing = (15 * 40 + 10) / 16.0, Beating = 45;
  World.FrameCounter = 0;
  for (const TCaterpillarMode mode : {TCaterpillarMode::Hunting, TCaterpillarMode::Following}) {
    for (const auto& [bound, inside, outside] :
         {std::tuple{35.0, Wide, Closing}, std::tuple{80.0, Closing, Beating}}) {
      for (const TDistanceCase& c : AroundTheBound(bound, false)) {
        TWaz& chaser = AddCaterpillar(0, 0, 0);
        TRobak& prey = AddJellyfish(c.Dx, c.Dy, c.Dz);
        TWaz& partner = AddCaterpillar(c.Dx, c.Dy, c.Dz);
        chaser.Mode = mode;
        chaser.Prey = &prey;
        chaser.Partner = &partner;
        chaser.JawAngle = 40;
        SteerHead(chaser, chaser.Segments[0]);
        EXPECT_DOUBLE_EQ(chaser.JawAngle, c.Within ? inside : outside)
            << (mode == TCaterpillarMode::Hunting ? "prey" : "partner") << " at " << Where(c)
            << " around " << bound;
        ClearCreatures();
      }
    }
  }
}
