// benthorix-shot's command line.

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "shot_options.h"

namespace {

// One refused command line and a piece of the error it must give. Only that piece is compared, so
// the rest of the wording can change without breaking a case.
struct TBadArgs {
  std::vector<std::string> Args;
  const char* MessagePart;
};

class BadShotArguments : public ::testing::TestWithParam<TBadArgs> {};

}  // namespace

TEST(ShotOptions, ReadsEveryOption) {
  TShotOptions o;
  std::string error;
  ASSERT_TRUE(ParseShotOptions({"--seed", "42", "--ticks", "600", "--size", "1280x720", "--set",
                                "MaxWezy=10", "--set", "Swiatla=false", "--out", "a.png"},
                               o, error))
      << error;
  EXPECT_EQ(o.Seed, 42u);
  EXPECT_EQ(o.Ticks, 600);
  EXPECT_EQ(o.Width, 1280);
  EXPECT_EQ(o.Height, 720);
  EXPECT_EQ(o.Out, "a.png");
  // Stops the test here on a wrong count, because indexing a shorter list below would be
  // undefined.
  ASSERT_EQ(o.Settings.size(), 2u);
  // Settings keep their command-line order, and a boolean word is stored as a number: the second
  // --set, Swiatla=false, arrives as 0.
  EXPECT_EQ(o.Settings[1], (std::pair<std::string, std::int32_t>{"Swiatla", 0}));
}

TEST(ShotOptions, HelpNeedsNoOutputAndBenchMakesItOptional) {
  TShotOptions help, bench;
  std::string error;
  EXPECT_TRUE(ParseShotOptions({"--help"}, help, error));
  EXPECT_TRUE(help.Help);
  // No --out here, yet it parses, while --seed 3 alone is refused below for lacking one.
  EXPECT_TRUE(ParseShotOptions({"--bench", "10"}, bench, error));
  EXPECT_EQ(bench.BenchFrames, 10);
}

TEST(ShotOptions, AppliedSettingsReachTheWorld) {
  // Settings are globals that outlive a test, so this one starts from the defaults and puts them
  // back at the end. The checks between are EXPECTs, which let a failure still reach that reset.
  SetDefaultSettings();
  std::string error;
  EXPECT_TRUE(ApplySetting("MaxDlWezy", 300, error));
  EXPECT_TRUE(ApplySetting("Kolizje", 0, error));
  EXPECT_EQ(MaxDlWezy, 300);
  EXPECT_FALSE(Kolizje);
  SetDefaultSettings();
}

TEST_P(BadShotArguments, AreRefusedWithAMessage) {
  TShotOptions o;
  std::string error;
  EXPECT_FALSE(ParseShotOptions(GetParam().Args, o, error));
  EXPECT_NE(error.find(GetParam().MessagePart), std::string::npos) << error;
}

// Range cases sit one step outside the limits: 20 for 21..1000, 301 for 0..300, 11 and -1 for
// 0..10. Cases without --out, such as --size 640, also pin that the bad value is reported rather
// than the missing output.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadShotArguments,
    ::testing::Values(TBadArgs{{"--size", "640"}, "WxH"},
                      TBadArgs{{"--size", "0x10", "--out", "a"}, "WxH"},
                      TBadArgs{{"--size", "9000x10", "--out", "a"}, "WxH"},
                      TBadArgs{{"--seed", "-1", "--out", "a"}, "--seed"},
                      TBadArgs{{"--ticks", "ten", "--out", "a"}, "--ticks"},
                      TBadArgs{{"--set", "Fog=1", "--out", "a"}, "unknown setting 'Fog'"},
                      TBadArgs{{"--set", "MaxDlWezy=20", "--out", "a"}, "21..1000"},
                      TBadArgs{{"--set", "MaxRobakow=301", "--out", "a"}, "0..300"},
                      TBadArgs{{"--set", "MaxWezy=-1", "--out", "a"}, "0..10"},
                      TBadArgs{{"--set", "DymCoKtory=11", "--out", "a"}, "0..10"},
                      TBadArgs{{"--set", "MaxWezy", "--out", "a"}, "Name=Value"},
                      TBadArgs{{"--out"}, "needs a value"},
                      TBadArgs{{"--bench", "0"}, "--bench"},
                      TBadArgs{{"--frames", "3"}, "unknown argument"},
                      TBadArgs{{"--seed", "3"}, "--out is required"}));
