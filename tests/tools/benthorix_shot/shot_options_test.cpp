// benthorix-shot's command line.

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "progress_line.h"
#include "shot_options.h"

namespace {

// One refused command line, with a fragment its message must contain. Matching a fragment leaves
// the rest of the wording free to change.
struct BadArgsCase {
  std::vector<std::string> Args;
  const char* MessagePart;
};

class BadShotArguments : public ::testing::TestWithParam<BadArgsCase> {};

}  // namespace

TEST(ShotOptions, ReadsEveryOption) {
  ShotOptions o;
  std::string error;
  // Each value differs from the others, so an option stored in the wrong field fails a check
  // below.
  ASSERT_TRUE(ParseShotOptions({"--seed", "42", "--ticks", "600", "--size", "1280x720", "--set",
                                "MaxWezy=10", "--set", "Swiatla=false", "--out", "a.png"},
                               o, error))
      << error;
  EXPECT_EQ(o.Seed, 42u);
  EXPECT_EQ(o.Ticks, 600);
  EXPECT_EQ(o.Width, 1280);
  EXPECT_EQ(o.Height, 720);
  EXPECT_EQ(o.Out, "a.png");
  ASSERT_EQ(o.Settings.size(), 2u);
  // Settings keep the order of the command line, so index 1 is the second --set, and the word
  // false has been turned into the integer 0.
  EXPECT_EQ(o.Settings[1], (std::pair<std::string, std::int32_t>{"Swiatla", 0}));
}

// Help is accepted with nothing else given. A bench run also passes without --out, while the
// refused cases below show that --seed 3 alone does not.
TEST(ShotOptions, HelpNeedsNoOutputAndBenchMakesItOptional) {
  ShotOptions help, bench;
  std::string error;
  EXPECT_TRUE(ParseShotOptions({"--help"}, help, error));
  EXPECT_TRUE(help.Help);
  EXPECT_TRUE(ParseShotOptions({"--bench", "10"}, bench, error));
  EXPECT_EQ(bench.BenchFrames, 10);
}

TEST(ShotOptions, AppliedSettingsReachTheWorld) {
  // CurrentSettings is global and outlives the test, so the defaults are set before the checks and
  // restored at the end; otherwise later tests in the same process would inherit these values.
  SetDefaultSettings();
  std::string error;
  EXPECT_TRUE(ApplySetting("MaxDlWezy", 300, error));
  // Settings arrive as integers even when the field is a switch: 0 has to read back as false.
  EXPECT_TRUE(ApplySetting("Kolizje", 0, error));
  EXPECT_EQ(CurrentSettings.MaxDlWezy, 300);
  EXPECT_FALSE(CurrentSettings.Kolizje);
  SetDefaultSettings();
}

TEST_P(BadShotArguments, AreRefusedWithAMessage) {
  ShotOptions o;
  std::string error;
  EXPECT_FALSE(ParseShotOptions(GetParam().Args, o, error));
  EXPECT_NE(error.find(GetParam().MessagePart), std::string::npos) << error;
}

// Most rows include an --out so that the missing output cannot be what gets refused. A few leave
// it out on purpose: --size 640 must complain about WxH, which means a malformed value is reported
// ahead of the absent output. Range cases sit just past a limit, such as 20 for 21..1000, 301 for
// 0..300 and 101 for a quality of 0 to 100. Rows with --frames also check the output name, which
// needs exactly one well-formed %d when it is a pattern.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadShotArguments,
    ::testing::Values(BadArgsCase{{"--size", "640"}, "WxH"},
                      BadArgsCase{{"--size", "0x10", "--out", "a"}, "WxH"},
                      BadArgsCase{{"--size", "9000x10", "--out", "a"}, "WxH"},
                      BadArgsCase{{"--seed", "-1", "--out", "a"}, "--seed"},
                      BadArgsCase{{"--ticks", "ten", "--out", "a"}, "--ticks"},
                      BadArgsCase{{"--set", "Fog=1", "--out", "a"}, "unknown setting 'Fog'"},
                      BadArgsCase{{"--set", "MaxDlWezy=20", "--out", "a"}, "21..1000"},
                      BadArgsCase{{"--set", "MaxRobakow=301", "--out", "a"}, "0..300"},
                      BadArgsCase{{"--set", "MaxWezy=-1", "--out", "a"}, "0..10"},
                      BadArgsCase{{"--set", "DymCoKtory=11", "--out", "a"}, "0..10"},
                      BadArgsCase{{"--set", "MaxWezy", "--out", "a"}, "Name=Value"},
                      BadArgsCase{{"--out"}, "needs a value"},
                      BadArgsCase{{"--bench", "0"}, "--bench"},
                      BadArgsCase{{"--frames", "3", "--size"}, "needs a value"},
                      BadArgsCase{{"--seed", "3"}, "--out is required"},
                      // Recordings.
                      BadArgsCase{{"--frames", "0", "--out", "a.webp"}, "--frames"},
                      BadArgsCase{{"--frames", "3"}, "--out is required"},
                      BadArgsCase{{"--frames", "3", "--fps", "7", "--out", "a.webp"}, "divides"},
                      BadArgsCase{{"--frames", "3", "--fps", "0", "--out", "a.webp"}, "divides"},
                      BadArgsCase{{"--frames", "3", "--fps", "120", "--out", "a.webp"}, "divides"},
                      BadArgsCase{{"--fps", "30", "--out", "a.png"}, "add --frames"},
                      BadArgsCase{{"--quality", "80", "--out", "a.png"}, "add --frames"},
                      BadArgsCase{{"--out", "a.webp"}, "add --frames"},
                      BadArgsCase{{"--frames", "3", "--quality", "101", "--out", "a.webp"},
                                  "0 to 100"},
                      BadArgsCase{{"--frames", "3", "--quality", "80", "--out", "f%d.png"},
                                  "lossless"},
                      BadArgsCase{{"--frames", "3", "--bench", "5", "--out", "a.webp"}, "--bench"},
                      BadArgsCase{{"--scale", "0.4", "--out", "a.png"}, "0.5 to 1"},
                      BadArgsCase{{"--scale", "1.5", "--out", "a.png"}, "0.5 to 1"},
                      BadArgsCase{{"--scale", "half", "--out", "a.png"}, "0.5 to 1"},
                      BadArgsCase{{"--frames", "3", "--out", "a.png"}, "not 'a.png'"},
                      BadArgsCase{{"--frames", "3", "--out", "f%s.png"}, "is not a %d"},
                      BadArgsCase{{"--frames", "3", "--out", "f%d_%03d.png"}, "more than one"},
                      BadArgsCase{{"--frames", "3", "--out", "50%.webp"}, "is not a %d"},
                      BadArgsCase{{"--frames", "3", "--out", "f%-4d.png"}, "is not a %d"},
                      BadArgsCase{{"--frames", "3", "--out", "f%"}, "is not a %d"},
                      BadArgsCase{{"--frames", "3", "--out", "f%099d.png"}, "width"}));

// The kind of output depends on --frames and the name together. Without --frames a .png name is a
// still. With it, a .webp name in any letter case is one animation, but a %d in the name wins over
// the extension, so frame%d.webp gives numbered PNGs.
TEST(ShotOptions, RecordingOutputsFollowTheName) {
  struct OutputCase {
    std::vector<std::string> Args;
    ShotOutput Output;
  };
  const OutputCase cases[] = {
      {{"--out", "still.png"}, ShotOutput::StillPng},
      // A still's name is used as given, percent signs and all.
      {{"--out", "100%.png"}, ShotOutput::StillPng},
      {{"--frames", "3", "--out", "loop.webp"}, ShotOutput::AnimatedWebp},
      {{"--frames", "3", "--out", "Loop.WebP"}, ShotOutput::AnimatedWebp},
      {{"--frames", "3", "--out", "out/frame%04d.png"}, ShotOutput::NumberedPngs},
      {{"--frames", "3", "--out", "frame%d.webp"}, ShotOutput::NumberedPngs},
  };
  for (const OutputCase& c : cases) {
    ShotOptions o;
    std::string error;
    // Each row ends with its output name, so Args.back() identifies the failing case.
    ASSERT_TRUE(ParseShotOptions(c.Args, o, error)) << c.Args.back() << ": " << error;
    EXPECT_EQ(o.Output, c.Output) << c.Args.back();
  }
  ShotOptions o;
  std::string error;
  ASSERT_TRUE(ParseShotOptions({"--frames", "90", "--fps", "15", "--quality", "70", "--out",
                                "a.webp"},
                               o, error))
      << error;
  EXPECT_EQ(o.Frames, 90);
  EXPECT_EQ(o.Fps, 15);
  EXPECT_EQ(o.Quality, 70);
  // No --scale was given, so this is the default, full size.
  EXPECT_EQ(o.RenderScale, 1.0);
  ShotOptions scaled;
  ASSERT_TRUE(ParseShotOptions({"--scale", "0.625", "--out", "a.png"}, scaled, error)) << error;
  // 0.625 is 5/8 and has an exact binary form, so comparing with plain equality is sound here.
  EXPECT_EQ(scaled.RenderScale, 0.625);
}

// The width is a minimum: %04d pads 7 to 0007 but leaves 123456 whole. Without the leading zero
// the padding is spaces, and a doubled percent sign comes out as a single one.
TEST(FrameNames, ThePatternTakesTheFramesNumber) {
  struct PatternCase {
    const char* Pattern;
    int Number;
    const char* Name;
  };
  const PatternCase cases[] = {
      {"frame%d.png", 7, "frame7.png"},
      {"frame%04d.png", 7, "frame0007.png"},
      {"frame%04d.png", 123456, "frame123456.png"},
      {"f%3d.png", 7, "f  7.png"},
      {"100%%/%02d%%.png", 5, "100%/05%.png"},
      {"%d", 12, "12"},
  };
  for (const PatternCase& c : cases) {
    FrameNamePattern pattern;
    std::string error;
    // An assertion and not an expectation, because FrameName below relies on the pattern filled in
    // here.
    ASSERT_EQ(ReadFrameNamePattern(c.Pattern, pattern, error), FrameNameKind::Numbered)
        << c.Pattern << ": " << error;
    EXPECT_EQ(FrameName(pattern, c.Number), c.Name) << c.Pattern;
  }
}

// The time left assumes the average pace so far. 30 frames in 6 s is 0.2 s each, so the remaining
// 120 take 24 s; 10 frames in 6 s is 0.6 s each, so 990 take 594 s, shown as 9 min 54 s. With no
// frames done there is no pace to go by, and at the last frame nothing is left, so both omit the
// estimate. The summary's rate is 150 / 12.5 = 12.0.
TEST(ProgressLine, SaysFramesDoneAndTimeLeft) {
  EXPECT_EQ(ProgressText(0, 150, 0.0), "frame 0 of 150");
  EXPECT_EQ(ProgressText(30, 150, 6.0), "frame 30 of 150, 24 s left");
  EXPECT_EQ(ProgressText(10, 1000, 6.0), "frame 10 of 1000, 9 min 54 s left");
  EXPECT_EQ(ProgressText(150, 150, 30.0), "frame 150 of 150");
  EXPECT_EQ(SummaryText(150, 12.5), "150 frames in 12.5 s, 12.0 frames/s");
}
