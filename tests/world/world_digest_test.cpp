// The world digest pins the world's behaviour: any change to what a tick does, to the order of
// the random draws or to the start-up shows up here. When a change is meant, run
// build/world_digest with the arguments below and put the new values in, saying why.

#include <gtest/gtest.h>

#include "world/world_tick.h"
#include "settings/settings.h"
#include "world/random.h"
#include "world/world_digest.h"
#include "world/world_state.h"

namespace {

std::string DigestAfter(std::uint64_t seed, int ticks) {
  SeedRandom(seed);
  InitWorld(nullptr);
  for (int t = 0; t < ticks; ++t) WorldTick();
  return DigestText(WorldDigest());
}

}  // namespace

TEST(WorldDigest, PinnedForTwoSeedsAfterAnotherRun) {
  SetRandomScript(nullptr);
  // A run before the pinned ones leaves creatures, particles, counters and a camera behind;
  // start-up must clear all of it, as a fresh process would have it.
  SetLargestDialogSettings();
  DigestAfter(99, 1500);

  SetDefaultSettings();
  EXPECT_EQ(DigestAfter(1, 6000), "edab31fde68093cb");  // world_digest 1 6000
  SetLargestDialogSettings();
  EXPECT_EQ(DigestAfter(2, 6000), "480e780d4459554f");
  // ^ world_digest 2 6000 MaxWezy=10 MaxDlWezy=300 MaxRobakow=100 DymCoKtory=10
  ClearCreatures();
  SetDefaultSettings();
}

TEST(WorldDigest, SeesEveryKindOfState) {
  SetRandomScript(nullptr);
  SetDefaultSettings();
  SeedRandom(5);
  InitWorld(nullptr);
  for (int t = 0; t < 600; ++t) WorldTick();
  ASSERT_FALSE(CaterpillarList.empty());
  ASSERT_FALSE(JellyfishList.empty());
  ASSERT_FALSE(ParticleList.empty());
  const std::uint64_t before = WorldDigest();
  // One bit of one value in each part of the world changes the digest.
  const auto changes = [&](auto& value) {
    const auto kept = value;
    value = value + 1;
    const bool changed = WorldDigest() != before;
    value = kept;
    return changed;
  };
  EXPECT_TRUE(changes(CaterpillarList.back()->Segments.back().Yaw));
  EXPECT_TRUE(changes(JellyfishList.back()->Hairs.empty() ? JellyfishList.back()->Pitch
                                                          : JellyfishList.back()->Hairs[0].Points.back().Z));
  EXPECT_TRUE(changes(ParticleList.back().Angle));
  EXPECT_TRUE(changes(LightShafts[6].Spin));
  EXPECT_TRUE(changes(CameraLookAt.z));
  EXPECT_TRUE(changes(WaterColour.y));
  EXPECT_TRUE(changes(CameraTimer));
  EXPECT_TRUE(changes(FrameCounter));
  EXPECT_EQ(WorldDigest(), before);
  ClearCreatures();
}
