// The world digest pins the world's behaviour: any change to what a tick does, to the order of
// the random draws or to the start-up shows up here. When a change is meant, run
// build/world_digest with the arguments below and put the new values in, saying why.

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "world/caterpillar.h"
#include "world/jellyfish.h"
#include "world/light_shafts.h"
#include "world/particles.h"
#include "world/random.h"
#include "world/world.h"
#include "world/world_digest.h"
#include "world/world_instance.h"

namespace {

std::string DigestAfter(std::uint64_t seed, int ticks) {
  StartWorld(seed);
  for (int t = 0; t < ticks; ++t) WorldTick();
  return DigestText(WorldDigest(ReadWorld()));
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
  StartWorld(5);
  for (int t = 0; t < 600; ++t) WorldTick();
  ASSERT_FALSE(World.CaterpillarList.empty());
  ASSERT_FALSE(World.JellyfishList.empty());
  ASSERT_FALSE(World.ParticleList.empty());
  const std::uint64_t before = WorldDigest(ReadWorld());
  // One bit of one value in each part of the world changes the digest.
  const auto changes = [&](auto& value) {
    const auto kept = value;
    value = value + 1;
    const bool changed = WorldDigest(ReadWorld()) != before;
    value = kept;
    return changed;
  };
  EXPECT_TRUE(changes(World.CaterpillarList.back()->Segments.back().Yaw));
  EXPECT_TRUE(changes(World.JellyfishList.back()->Hairs.empty() ? World.JellyfishList.back()->Pitch
                                                          : World.JellyfishList.back()->Hairs[0].Points.back().Z));
  EXPECT_TRUE(changes(World.ParticleList.back().Angle));
  EXPECT_TRUE(changes(World.LightShafts[6].Spin));
  EXPECT_TRUE(changes(World.CameraLookAt.z));
  EXPECT_TRUE(changes(World.WaterColour.y));
  EXPECT_TRUE(changes(World.CameraTimer));
  EXPECT_TRUE(changes(World.FrameCounter));
  EXPECT_EQ(WorldDigest(ReadWorld()), before);
  ClearCreatures();
}
