// The Linux program's own options about where full screen runs, taken out of the command line
// before the rest is read as before.

#include "host/display_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Parts with units add up: 1h30m is 3600 + 1800 = 5400. A number without a unit means seconds only
// when it stands alone, so 1h30 is refused, as is a total of zero.
TEST(ParseDuration, SecondsAndUnits) {
  struct Case {
    const char* Text;
    // Empty means the text was refused, which keeps a refusal distinct from a count of seconds.
    std::optional<std::int64_t> Seconds;
  };
  const Case cases[] = {
      {"300", 300},      {"90s", 90},          {"5m", 300},    {"1h", 3600},
      {"1h30m", 5400},   {"2m5s", 125},        {"0", {}},      {"0m", {}},
      {"", {}},          {"5x", {}},           {"m", {}},      {"1h30", {}},
      {"-5", {}},        {"5 m", {}},          {"9999999999999", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDuration(c.Text), c.Seconds) << c.Text;
}

TEST(TakeDisplayOptions, TakesItsOptionsAnywhereAndLeavesTheRest) {
  DisplayOptions none = TakeDisplayOptions({"/S"});
  EXPECT_EQ(none.System, DisplaySystem::Automatic);
  EXPECT_EQ(none.Rest, Args{"/S"});

  DisplayOptions x11 = TakeDisplayOptions({"/S", "--x11", "-monitors", "span"});
  EXPECT_EQ(x11.System, DisplaySystem::X11);
  // The extra parentheses stop the macro from splitting its arguments at the commas inside the
  // braces. Rest keeps the original order.
  EXPECT_EQ(x11.Rest, (Args{"/S", "-monitors", "span"}));

  DisplayOptions wayland = TakeDisplayOptions({"--wayland", "/S"});
  EXPECT_EQ(wayland.System, DisplaySystem::Wayland);
  EXPECT_EQ(wayland.Rest, Args{"/S"});

  // The idle watch runs on Wayland, and takes its duration in either spelling.
  for (const Args& args : {Args{"--idle", "5m"}, Args{"--idle=5m"}}) {
    DisplayOptions idle = TakeDisplayOptions(args);
    EXPECT_TRUE(idle.Refusal.empty()) << idle.Refusal;
    EXPECT_EQ(idle.IdleSeconds, 300);
    // No --wayland was given: --idle alone selects it.
    EXPECT_EQ(idle.System, DisplaySystem::Wayland);
    EXPECT_TRUE(idle.Rest.empty());
  }
}

// The rows cover clashing systems, a missing, unreadable or zero duration, and --idle with X11.
// Only the presence of a refusal is checked, not its wording.
TEST(TakeDisplayOptions, RefusesWhatCannotGoTogether) {
  const Args refused[] = {
      {"--x11", "--wayland", "/S"},
      {"--idle"},
      {"--idle", "soon"},
      {"--idle=0"},
      {"--x11", "--idle", "60"},
  };
  for (const Args& args : refused) {
    EXPECT_FALSE(TakeDisplayOptions(args).Refusal.empty()) << args.front() << " ...";
  }
}

}  // namespace
