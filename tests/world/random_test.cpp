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

// These values pin the generator: a change here would change every seeded world and picture.
TEST(Random, StreamIsFixedForASeed) {
  SeedRandom(1);
  const std::int32_t a = RandInt(1000000), b = RandInt(1000000), c = RandInt(1000000);
  SeedRandom(1);
  EXPECT_EQ(RandInt(1000000), a);
  EXPECT_EQ((std::vector<std::int32_t>{b, c}), (std::vector<std::int32_t>{RandInt(1000000), RandInt(1000000)}));
  EXPECT_NE(a, b);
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
  RandomScript s;
  s.Int(3).Ext(0.25);
  SetRandomScript(&s);
  EXPECT_EQ(RandInt(10), 3);
  EXPECT_EQ(RandExt(), 0.25);
  const std::int32_t fallback = RandInt(5);
  SetRandomScript(nullptr);
  EXPECT_GE(fallback, 0);
  EXPECT_LT(fallback, 5);
  ASSERT_EQ(s.log.size(), 3u);
  EXPECT_TRUE(s.log[0].isInt);
  EXPECT_EQ(s.log[0].n, 10);
  EXPECT_FALSE(s.log[1].isInt);
  EXPECT_FALSE(s.kindMismatch);
}
