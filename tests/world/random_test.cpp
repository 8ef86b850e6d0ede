#include <gtest/gtest.h>

#include <set>

#include "world/random.h"

TEST(Random, OneSeedGivesOneSequence) {
  SeedRandom(42);
  std::vector<double> first;
  for (int i = 0; i < 50; ++i) first.push_back(i % 2 ? RandExt() : RandInt(1000));
  SeedRandom(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(first[i], i % 2 ? RandExt() : RandInt(1000));
}

// These values pin the generator: a change here would change every seeded world and picture, on
// every platform. RandExt is the top 53 bits of a raw 64-bit output scaled by 2^-53, so its values
// pin every bit of the raw stream that anything can see; RandInt takes the top 32 of them.
TEST(Random, FirstOutputsArePinnedForTwoSeeds) {
  struct TCase {
    std::uint64_t Seed;
    double Exts[4];
    std::int32_t Ints[6];  // then RandInt(1000000)
  };
  const TCase cases[] = {
      {1,
       {0x1.67e55eda1f8e2p-1, 0x1.0a76ab2c8e6c9p-1, 0x1.25f12eac10548p-1, 0x1.90b871ef099a8p-2},
       {697178, 143572, 71045, 381184, 867152, 551709}},
      {2024,
       {0x1.c90e2b427aeep-5, 0x1.906fe7dd14f42p-1, 0x1.272314b15ee5p-4, 0x1.47191d355f15p-3},
       {773650, 244872, 394335, 257007, 556785, 50667}},
  };
  for (const TCase& c : cases) {
    SeedRandom(c.Seed);
    for (double e : c.Exts) EXPECT_EQ(RandExt(), e) << "seed " << c.Seed;
    for (std::int32_t i : c.Ints) EXPECT_EQ(RandInt(1000000), i) << "seed " << c.Seed;
  }
  SeedRandom(1);
  EXPECT_EQ(static_cast<std::uint64_t>(RandExt() * 0x1.0p53), 6331357011769570u);  // raw >> 11
}

TEST(Random, RangesHold) {
  SeedRandom(7);
  std::set<std::int32_t> seen;
  for (int i = 0; i < 10000; ++i) {
    const std::int32_t v = RandInt(6);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 6);
    seen.insert(v);
    const double e = RandExt();
    ASSERT_GE(e, 0.0);
    ASSERT_LT(e, 1.0);
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(RandInt(0), 0);
  EXPECT_EQ(RandInt(-5), 0);
}

TEST(Random, ScriptAnswersInOrderLogsAndFallsBack) {
  TRandomScript s;
  s.Int(3).Ext(0.25);
  SetRandomScript(&s);
  EXPECT_EQ(RandInt(10), 3);
  EXPECT_EQ(RandExt(), 0.25);
  const std::int32_t fallback = RandInt(5);
  SetRandomScript(nullptr);
  EXPECT_GE(fallback, 0);
  EXPECT_LT(fallback, 5);
  ASSERT_EQ(s.Log.size(), 3u);
  EXPECT_TRUE(s.Log[0].IsInt);
  EXPECT_EQ(s.Log[0].Argument, 10);
  EXPECT_FALSE(s.Log[1].IsInt);
  EXPECT_FALSE(s.KindMismatch);
}
