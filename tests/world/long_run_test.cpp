// Ten minutes of screensaver time at the largest settings the dialog offers, for a few seeds:
// nothing becomes NaN or infinite, no list outgrows its setting, every invariant holds, and the
// camera keeps to its rules on every tick.

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include "world_test_support.h"

namespace {

constexpr int TenMinutesOfTicks = 36000;

bool Finite(double v) { return std::isfinite(v); }
bool Finite(const TVector4f& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

void CheckCaterpillars() {
  ASSERT_LE(World.CaterpillarList.size(), static_cast<std::size_t>(CurrentSettings.MaxWezy));
  std::set<const TWaz*> alive;
  for (auto& c : World.CaterpillarList) alive.insert(c.get());
  std::set<const TRobak*> jellyfish;
  for (auto& j : World.JellyfishList) jellyfish.insert(j.get());
  for (auto& c : World.CaterpillarList) {
    ASSERT_GE(c->Segments.size(), 20u);
    ASSERT_LE(c->Segments.size(), static_cast<std::size_t>(CurrentSettings.MaxDlWezy - 1));
    ASSERT_LE(c->Mode, TCaterpillarMode::Hunting);
    if (c->Mode == TCaterpillarMode::Following) {
      ASSERT_TRUE(alive.count(c->Partner));
      ASSERT_NE(c->Partner, c.get());
    }
    if (c->Mode == TCaterpillarMode::Hunting) {
      ASSERT_TRUE(jellyfish.count(c->Prey));
      ASSERT_FALSE(c->Prey->Eaten);
    }
    ASSERT_GE(c->DyingCounter, 0);
    ASSERT_LE(c->DyingCounter, 100);
    ASSERT_FALSE(c->Finished);
    ASSERT_GE(c->LifeTicks, 0);
    ASSERT_TRUE(Finite(c->EyeColour));
    ASSERT_TRUE(Finite(c->JawAngle) && Finite(c->TargetX) && Finite(c->TargetY) && Finite(c->TargetZ));
    for (const TWazSegment& s : c->Segments) {
      ASSERT_TRUE(Finite(s.X) && Finite(s.Y) && Finite(s.Z)) << "caterpillar position";
      ASSERT_TRUE(Finite(s.VX) && Finite(s.VY) && Finite(s.VZ));
      ASSERT_TRUE(Finite(s.Radius) && s.Radius >= 0);
      ASSERT_TRUE(Finite(s.Pitch) && Finite(s.Yaw));
      ASSERT_TRUE(s.Yaw >= 0 && s.Yaw <= 360) << s.Yaw;
      ASSERT_TRUE(Finite(s.Colour) && Finite(s.Specular));
      ASSERT_TRUE(s.Colour.w >= 0 && s.Colour.w <= 1);
      ASSERT_TRUE(s.SpineCount == 0 || (s.SpineCount >= 2 && s.SpineCount <= 6));
    }
  }
}

void CheckJellyfish() {
  ASSERT_LE(World.JellyfishList.size(), static_cast<std::size_t>(CurrentSettings.MaxRobakow));
  for (auto& j : World.JellyfishList) {
    ASSERT_FALSE(j->Eaten);  // the pass removes the eaten
    ASSERT_LE(j->Kind, TJellyfishKind::Bell);
    ASSERT_TRUE(Finite(j->X) && Finite(j->Y) && Finite(j->Z) && Finite(j->Pitch) && Finite(j->Yaw));
    if (j->Kind == TJellyfishKind::Spindle) {
      ASSERT_TRUE(j->Hairs.empty());
      ASSERT_LE(std::fabs(j->X), World.WorldHalfX + 1.0);
      ASSERT_LE(std::fabs(j->Y), World.WorldHalfY + 1.0);
      continue;
    }
    ASSERT_GE(j->Hairs.size(), 3u);
    ASSERT_LE(j->Hairs.size(), 10u);
    for (const TWlos& h : j->Hairs) {
      ASSERT_GE(h.Points.size(), 3u);
      ASSERT_LE(h.Points.size(), 22u);
      for (const TWlosPoint& p : h.Points)
        ASSERT_TRUE(Finite(p.X) && Finite(p.Y) && Finite(p.Z)) << "hair point";
    }
  }
}

void CheckRest() {
  for (const TParticle& p : World.ParticleList) {
    ASSERT_TRUE(Finite(p.X) && Finite(p.Y) && Finite(p.Z) && Finite(p.Size));
    ASSERT_LE(p.Y, World.WorldHalfY + 2.0);  // risen at most one step past the surface at birth
    ASSERT_TRUE(p.Life >= 0.32 - 1e-12 && p.Life <= 0.43);
  }
  ASSERT_EQ(World.LightShafts.size(), 7u);
  for (const TLightShaft& l : World.LightShafts) {
    ASSERT_LE(l.State, TShaftState::FadingOut);
    ASSERT_TRUE(l.Fade >= 0 && l.Fade <= 1);
    ASSERT_TRUE(l.Position.y == World.WorldHalfY || l.Position.y == -World.WorldHalfY);
    ASSERT_TRUE(Finite(l.Colour) && Finite(l.Direction) && Finite(l.ConeRadius));
  }
  ASSERT_TRUE(Finite(World.WaterColour));
  for (float c : {World.WaterColour.x, World.WaterColour.y, World.WaterColour.z}) ASSERT_TRUE(c >= 0 && c <= 1);
}

// What the camera promises, checked across one tick. Nothing keeps the eye inside the water: a
// ride sits above a tail, wherever the tail swims, and roaming eye goals lie out past the side
// walls. What holds is that the eye and the look-at point each take exactly one easing step
// toward their goals, with the weight of what the camera is doing, and that the goals are the
// ones its mode chooses.
struct TCameraBefore {
  TVector4f Eye, LookAt, EyeGoal, LookAtGoal;
  TCameraMode Mode;

  static TCameraBefore Now() {
    return {World.CameraEye, World.CameraLookAt, World.CameraEyeGoal, World.CameraLookAtGoal, World.CameraMode};
  }
};

bool Same(const TVector4f& a, const TVector4f& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

TVector4f EasedToward(const TVector4f& from, const TVector4f& goal) {
  TVector4f v = from;
  v.x = static_cast<float>(RunningAverage(World.CameraEase, from.x, goal.x));
  v.y = static_cast<float>(RunningAverage(World.CameraEase, from.y, goal.y));
  v.z = static_cast<float>(RunningAverage(World.CameraEase, from.z, goal.z));
  return v;
}

bool RoamingEyeGoal(const TVector4f& g) {
  const auto onGrid = [](float v, std::int32_t half) {
    return v == std::trunc(v) && static_cast<std::int32_t>(v) % 2 == 0 && v >= -2 * half &&
           v <= 2 * half - 2;
  };
  return onGrid(g.x, World.WorldHalfX) && onGrid(g.z, World.WorldHalfZ) && g.y >= -World.WorldHalfY &&
         g.y <= World.WorldHalfY;
}

bool RoamingLookAtGoal(const TVector4f& g) {
  return std::fabs(g.x) <= World.WorldHalfX / 2.0 && std::fabs(g.y) <= World.WorldHalfY / 2.0 &&
         std::fabs(g.z) <= World.WorldHalfZ / 2.0;
}

TVector4f PointOf(double x, double y, double z) { return MakeVector4(x, y, z); }

void CheckCamera(const TCameraBefore& before) {
  ASSERT_LE(World.CameraMode, TCameraMode::JellyfishWatch);
  ASSERT_TRUE(Finite(World.CameraEye) && Finite(World.CameraLookAt));
  ASSERT_TRUE(Finite(World.CameraEyeGoal) && Finite(World.CameraLookAtGoal));
  ASSERT_TRUE(World.CameraEase == 40 || World.CameraEase == 350) << World.CameraEase;
  ASSERT_TRUE(Same(World.CameraEye, EasedToward(before.Eye, World.CameraEyeGoal)));
  ASSERT_TRUE(Same(World.CameraLookAt, EasedToward(before.LookAt, World.CameraLookAtGoal)));

  if (before.Mode != World.CameraMode) return;  // a watch began or ended this tick
  if (World.CameraMode == TCameraMode::Roaming) {
    ASSERT_EQ(World.CameraEase, 350);
    ASSERT_TRUE(Same(World.CameraEyeGoal, before.EyeGoal) || RoamingEyeGoal(World.CameraEyeGoal));
    ASSERT_TRUE(Same(World.CameraLookAtGoal, before.LookAtGoal) || RoamingLookAtGoal(World.CameraLookAtGoal));
    return;
  }
  ASSERT_EQ(World.CameraEase, 40);
  if (World.CameraMode == TCameraMode::JellyfishWatch) {
    ASSERT_LT(World.CameraSubject, static_cast<std::int32_t>(World.JellyfishList.size()));
    const TRobak& j = *World.JellyfishList[World.CameraSubject];
    ASSERT_TRUE(Same(World.CameraLookAtGoal, PointOf(j.X, j.Y, j.Z)));
  } else {
    ASSERT_LT(World.CameraSubject, static_cast<std::int32_t>(World.CaterpillarList.size()));
    const TWaz& c = *World.CaterpillarList[World.CameraSubject];
    const TWazSegment& head = c.Segments.front();
    const TWazSegment& tail = c.Segments.back();
    ASSERT_TRUE(Same(World.CameraLookAtGoal, PointOf(head.X, head.Y, head.Z)));
    if (World.CameraMode == TCameraMode::TailRide) {
      ASSERT_TRUE(Same(World.CameraEyeGoal, PointOf(tail.X, tail.Y + tail.Radius, tail.Z)));
      return;
    }
  }
  // Watching from afar, the eye now and then glides to a new roaming goal.
  ASSERT_TRUE(Same(World.CameraEyeGoal, before.EyeGoal) || RoamingEyeGoal(World.CameraEyeGoal));
}

// A ten-minute run takes far longer than any other world test (a minute or so under the
// sanitizers, on a busy machine), so the test's own time limit cannot tell a hang from a slow
// run soon. This guard can: a tick takes milliseconds, and one that has not ended after
// StallLimit never will. It ends the program with a line that says which tick hung.
class TTickWatchdog {
 public:
  static constexpr std::chrono::seconds StallLimit{20};

  explicit TTickWatchdog(std::uint64_t seed) : Seed(seed), Guard([this] { Watch(); }) {}
  ~TTickWatchdog() {
    {
      const std::lock_guard<std::mutex> lock(Mutex);
      Done = true;
    }
    Wake.notify_one();
    Guard.join();
  }
  TTickWatchdog(const TTickWatchdog&) = delete;
  TTickWatchdog& operator=(const TTickWatchdog&) = delete;

  void Ticked(int tick) { LastTick.store(tick, std::memory_order_relaxed); }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(Mutex);
    for (int seen = -1;;) {
      if (Wake.wait_for(lock, StallLimit, [this] { return Done; })) return;
      const int now = LastTick.load(std::memory_order_relaxed);
      if (now == seen) {
        std::fprintf(stderr,
                     "FAIL: seed %llu: tick %d has not ended after %lld s: the world hangs\n",
                     static_cast<unsigned long long>(Seed), now + 1,
                     static_cast<long long>(StallLimit.count()));
        std::fflush(stderr);
        std::_Exit(1);
      }
      seen = now;
    }
  }

  const std::uint64_t Seed;
  std::atomic<int> LastTick{0};
  std::mutex Mutex;
  std::condition_variable Wake;
  bool Done = false;
  std::thread Guard;  // last: it starts once everything it reads exists
};

class LongRun : public ::testing::TestWithParam<std::uint64_t> {};

}  // namespace

TEST_P(LongRun, TenMinutesAtTheLargestSettings) {
  TTickWatchdog watchdog(GetParam());
  SetRandomScript(nullptr);
  SetLargestDialogSettings();
  StartWorld(GetParam());

  std::size_t mostCaterpillars = 0, mostParticles = 0;
  int ticksInMode[4] = {};
  for (int t = 1; t <= TenMinutesOfTicks; ++t) {
    const TCameraBefore camera = TCameraBefore::Now();
    WorldTick();
    watchdog.Ticked(t);
    ASSERT_NO_FATAL_FAILURE(CheckCamera(camera)) << "tick " << t;
    ++ticksInMode[static_cast<int>(World.CameraMode)];
    mostCaterpillars = std::max(mostCaterpillars, World.CaterpillarList.size());
    mostParticles = std::max(mostParticles, World.ParticleList.size());
    ASSERT_LE(World.CaterpillarList.size(), 10u);
    ASSERT_LE(World.JellyfishList.size(), 100u);
    if (t % 16 == 0 || t > TenMinutesOfTicks - 50) {
      ASSERT_NO_FATAL_FAILURE(CheckCaterpillars()) << "tick " << t;
      ASSERT_NO_FATAL_FAILURE(CheckJellyfish()) << "tick " << t;
      ASSERT_NO_FATAL_FAILURE(CheckRest()) << "tick " << t;
    }
  }
  EXPECT_EQ(World.FrameCounter, TenMinutesOfTicks);
  EXPECT_EQ(mostCaterpillars, 10u);  // the world really filled up
  EXPECT_GT(mostParticles, 100u);
  for (int ticks : ticksInMode) EXPECT_GT(ticks, 0);  // the camera's rules were seen in every mode
  ClearCreatures();
}

INSTANTIATE_TEST_SUITE_P(Seeds, LongRun, ::testing::Values(1u, 2u, 3u));
