/*
 * Checks how a list of arguments becomes a CommandLine when XScreenSaver's options are allowed:
 * the mode, the window id text, the settings overrides, the start of the sea and the delay, or a
 * one-line refusal. The tests are tables of argument lists with the result expected of each, run
 * through Parse, and Shown prints the list when a row fails. No test keeps state for another, so
 * they can run in any order. One table keeps the classic reading of a line that does not begin
 * with a known option, and the last test looks for the options and their ranges in the usage text.
 */
#include "host/xscreensaver_options.h"

#include <gtest/gtest.h>

#include "host/command_line.h"

namespace {

// The style has to be named here: with the arguments alone, ParseCommandLine reads the classic
// way, where -root gives the settings dialog.
CommandLine Parse(const std::vector<std::string>& args) {
  return ParseCommandLine(args, CommandLineStyle::WithXScreenSaverOptions);
}

// Brackets around each argument keep empty ones and leading spaces visible in a failure: -root,
// -bubbles and an empty string print as [-root][-bubbles][].
std::string Shown(const std::vector<std::string>& args) {
  std::string shown;
  for (const std::string& a : args) shown += "[" + a + "]";
  return shown;
}

struct AcceptedCase {
  // One row: the arguments, then what the parser must make of them. HandleText is the window id
  // exactly as typed, so 0x1a00003 stays hexadecimal text here. A row with empty Overrides expects
  // that the line gave no settings.
  std::vector<std::string> Args;
  RunMode Mode;
  std::string HandleText;
  bool ShowFps;
  SettingsOverrides Overrides;
};

TEST(XScreenSaverOptions, ModesSettingsAndSpellings) {
  // The settings keys stand in the order the row with --fps gives their options, from --brightness
  // to --bubbles. Its numbers sit on the edges of the accepted ranges: 10, 22 and 100 pass here,
  // while 11, 21 and 101 are refused in the next test.
  SettingsOverrides everything;
  everything.Give("Jasnosc", 10);
  everything.Give("Kolizje", 0);
  everything.Give("Swiatla", 1);
  everything.Give("MaxWezy", 0);
  everything.Give("MaxDlWezy", 22);
  everything.Give("MaxRobakow", 100);
  everything.Give("DymCoKtory", 0);
  // An option given twice counts once, with its last value: -brightness 3 followed by
  // --brightness=4 leaves 4.
  SettingsOverrides lastBrightness;
  lastBrightness.Give("Jasnosc", 4);
  SettingsOverrides collisionsOff;
  collisionsOff.Give("Kolizje", 0);
  // The words of -monitors are stored as numbers, span as 1 and each as 0.
  SettingsOverrides span;
  span.Give("Monitors", 1);
  SettingsOverrides eachAndBrightness;
  eachAndBrightness.Give("Monitors", 0);
  eachAndBrightness.Give("Jasnosc", 2);
  // Numbers may carry a plus sign or leading zeros and are read as decimal: +7 gives 7, and 0300
  // gives 300, not the 192 it would be in octal.
  SettingsOverrides signedAndPadded;
  signedAndPadded.Give("DymCoKtory", 7);
  signedAndPadded.Give("MaxDlWezy", 300);
  signedAndPadded.Give("Swiatla", 0);

  // Of several modes the last one wins, but a window id already read stays: -window -window-id 7
  // -root ends as Root with the text 7 still in place.
  const AcceptedCase cases[] = {
      {{"-root"}, RunMode::Root, "", false, {}},
      {{"--root"}, RunMode::Root, "", false, {}},
      {{"-window-id", "0x1a00003"}, RunMode::WindowId, "0x1a00003", false, {}},
      {{"--window-id=123"}, RunMode::WindowId, "123", false, {}},
      // How xscreensaver-settings starts its preview: the list's command, then the window.
      {{"--root", "--window-id", "0x40080A"}, RunMode::WindowId, "0x40080A", false, {}},
      {{"-window"}, RunMode::Window, "", false, {}},
      // Options alone run in a window, as XScreenSaver's hacks do.
      {{"-fps"}, RunMode::Window, "", true, {}},
      {{"--root", "--fps", "--brightness", "10", "--no-collisions", "--lights", "--caterpillars",
        "0", "--length", "22", "--jellyfish", "100", "--bubbles", "0"},
       RunMode::Root, "", true, everything},
      {{"-root", "-window"}, RunMode::Window, "", false, {}},
      {{"-window", "-window-id", "7", "-root"}, RunMode::Root, "7", false, {}},
      {{"-brightness", "3", "--brightness=4"}, RunMode::Window, "", false, lastBrightness},
      {{"-collisions", "-no-collisions"}, RunMode::Window, "", false, collisionsOff},
      {{"-bubbles=+7", "-length", "0300", "-no-lights"}, RunMode::Window, "", false,
       signedAndPadded},
      {{"-monitors", "span"}, RunMode::Window, "", false, span},
      {{"--monitors=span", "-monitors", "each", "-brightness=2"}, RunMode::Window, "", false,
       eachAndBrightness},
      // After /S, the settings for this run.
      {{"/S", "-monitors", "span"}, RunMode::FullScreen, "", false, span},
      {{"/s", "--monitors=each", "--brightness", "2"}, RunMode::FullScreen, "", false,
       eachAndBrightness},
      {{"/S", "-monitors", "span", "-help"}, RunMode::Help, "", false, {}},
      {{"-h"}, RunMode::Help, "", false, {}},
      {{"-help"}, RunMode::Help, "", false, {}},
      {{"--help", "-brightness", "99"}, RunMode::Help, "", false, {}},
      {{"-root", "--help"}, RunMode::Help, "", false, {}},
  };
  for (const AcceptedCase& c : cases) {
    const CommandLine line = Parse(c.Args);
    EXPECT_EQ(line.Mode, c.Mode) << Shown(c.Args) << " " << line.Refusal;
    // Help wins over the rest of the line, even over a brightness of 99 that would otherwise be
    // refused, so only the mode is compared for these rows.
    if (c.Mode == RunMode::Help) continue;
    EXPECT_EQ(line.PreviewHandleText, c.HandleText) << Shown(c.Args);
    EXPECT_EQ(line.ShowFps, c.ShowFps) << Shown(c.Args);
    EXPECT_TRUE(line.Overrides == c.Overrides) << Shown(c.Args);
  }
}

TEST(XScreenSaverOptions, BadValueIsRefusedInOneLineNamingOptionAndRange) {
  // The message repeats the option with the dashes the user typed, but without the =value part. An
  // option that takes a value consumes the next word even if it looks like an option, so
  // -brightness -fps complains about '-fps'. A missing value and an empty one get different
  // endings: "and none was given" against "not ''". The twenty nines do not fit in 64 bits and
  // must be refused, not wrapped into the range.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-brightness", "11"}, "-brightness takes a whole number from 0 to 10, not '11'"},
      {{"-brightness", "-1"}, "-brightness takes a whole number from 0 to 10, not '-1'"},
      {{"--caterpillars", "11"}, "--caterpillars takes a whole number from 0 to 10, not '11'"},
      {{"-length", "21"}, "-length takes a whole number from 22 to 300, not '21'"},
      {{"-length=301"}, "-length takes a whole number from 22 to 300, not '301'"},
      {{"--jellyfish", "0"}, "--jellyfish takes a whole number from 1 to 100, not '0'"},
      {{"-jellyfish", "101"}, "-jellyfish takes a whole number from 1 to 100, not '101'"},
      {{"-bubbles", "11"}, "-bubbles takes a whole number from 0 to 10, not '11'"},
      {{"-bubbles"}, "-bubbles takes a whole number from 0 to 10, and none was given"},
      {{"-root", "-bubbles", ""}, "-bubbles takes a whole number from 0 to 10, not ''"},
      {{"-caterpillars", "five"}, "-caterpillars takes a whole number from 0 to 10, not 'five'"},
      {{"-brightness", "1.5"}, "-brightness takes a whole number from 0 to 10, not '1.5'"},
      {{"-brightness", " 3"}, "-brightness takes a whole number from 0 to 10, not ' 3'"},
      {{"-brightness", "99999999999999999999"},
       "-brightness takes a whole number from 0 to 10, not '99999999999999999999'"},
      {{"-brightness", "-fps"}, "-brightness takes a whole number from 0 to 10, not '-fps'"},
      {{"-window-id", "abc"},
       "-window-id takes an X window id (decimal, or hexadecimal after 0x), not 'abc'"},
      {{"-window-id"},
       "-window-id takes an X window id (decimal, or hexadecimal after 0x), and none was given"},
      {{"--fps=1"}, "--fps takes no value, not '1'"},
      {{"-monitors", "both"}, "-monitors takes each or span, not 'both'"},
      {{"-monitors", "Span"}, "-monitors takes each or span, not 'Span'"},
      {{"--monitors="}, "--monitors takes each or span, not ''"},
      {{"-root", "-monitors"}, "-monitors takes each or span, and none was given"},
      {{"/S", "-monitors", "1"}, "-monitors takes each or span, not '1'"},
      {{"/S", "-brightness", "99"}, "-brightness takes a whole number from 0 to 10, not '99'"},
      {{"/S", "-monitors", "span", "-root"},
       "-root cannot follow /S, which only takes the settings"},
      {{"/S", "--window"}, "--window cannot follow /S, which only takes the settings"},
      {{"/S", "-window-id", "7"}, "-window-id cannot follow /S, which only takes the settings"},
      {{"/S", "-fps"}, "-fps cannot follow /S, which only takes the settings"},
      {{"/S", "-monitors", "span", "further"},
       "unknown option 'further' (benthorix --help lists the options)"},
      {{"-root", "/S"}, "unknown option '/S' (benthorix --help lists the options)"},
      {{"-root", "-speed", "3"}, "unknown option '-speed' (benthorix --help lists the options)"},
      {{"-fps", "-brightness", "3", "-ROOT"},
       "unknown option '-ROOT' (benthorix --help lists the options)"},
      {{"-delay", "-1"}, "-delay takes a whole number of microseconds from 0 to 1000000, not '-1'"},
      {{"--delay", "1000001"},
       "--delay takes a whole number of microseconds from 0 to 1000000, not '1000001'"},
      {{"-delay", "20ms"}, "-delay takes a whole number of microseconds from 0 to 1000000, not '20ms'"},
      {{"-root", "-delay"},
       "-delay takes a whole number of microseconds from 0 to 1000000, and none was given"},
      {{"/S", "-delay", "20000"}, "-delay cannot follow /S, which only takes the settings"},
  };
  for (const auto& [args, reason] : cases) {
    const CommandLine line = Parse(args);
    EXPECT_EQ(line.Mode, RunMode::Refused) << Shown(args);
    // The rows leave out the program's name, which starts every refusal.
    EXPECT_EQ(line.Refusal, "benthorix: " + reason) << Shown(args);
  }
}

// Arguments that are not XScreenSaver's options keep their old meaning.
TEST(XScreenSaverOptions, ClassicCommandLineIsUnchanged) {
  // The first argument decides which reading applies. -bogus before -root falls back to the
  // settings dialog, whereas an unknown word after a leading -root is refused. After /S it is the
  // next word that decides: with "further" there, even a brightness of 99 passes unread.
  const std::pair<std::vector<std::string>, RunMode> cases[] = {
      {{}, RunMode::Settings},
      // After /S, anything that does not start with one of the options is ignored.
      {{"/S", "further", "-brightness", "99"}, RunMode::FullScreen},
      {{"/p", "-root"}, RunMode::Preview},
      {{"-bogus", "-root"}, RunMode::Settings},
      {{"-ROOT"}, RunMode::Settings},
      {{"---root"}, RunMode::Settings},
      {{"root"}, RunMode::Settings},
      {{"-"}, RunMode::Settings},
      {{"--"}, RunMode::Settings},
      {{"/c"}, RunMode::Settings},
  };
  for (const auto& [args, mode] : cases) EXPECT_EQ(Parse(args).Mode, mode) << Shown(args);
  // The word after /p is taken as the handle text whatever it looks like, so -root does not change
  // the mode here.
  EXPECT_EQ(Parse({"/p", "-root"}).PreviewHandleText, "-root");

  // A platform without XScreenSaver reads them the classic way: the dialog.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-root"}, {"--help"}, {"-brightness", "99"}}) {
    // No style is passed in these calls, which selects the classic reading.
    EXPECT_EQ(ParseCommandLine(args).Mode, RunMode::Settings) << Shown(args);
  }
  // And ignores what follows /S: Windows keeps Monitors in the registry only.
  const CommandLine windowsFullScreen = ParseCommandLine({"/S", "-monitors", "span"});
  EXPECT_EQ(windowsFullScreen.Mode, RunMode::FullScreen);
  EXPECT_TRUE(windowsFullScreen.Overrides == SettingsOverrides{});
}

// The hack's modes start with a populated sea unless told otherwise; the last word counts, and
// /S keeps the world's own start, so it takes neither.
TEST(XScreenSaverOptions, PopulatedSeaByDefaultInTheHacksModesOnly) {
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{"-root"}, true},
      {{"--window-id", "7", "--empty-sea"}, false},
      {{"-window", "-empty-sea", "-populated-sea"}, true},
      {{"--populated-sea", "--empty-sea"}, false},
  };
  for (const auto& [args, populated] : cases) {
    const CommandLine line = Parse(args);
    // A matching flag alone would not show that the line was accepted, so the mode is checked as
    // well.
    EXPECT_NE(line.Mode, RunMode::Refused) << Shown(args) << line.Refusal;
    EXPECT_EQ(line.PopulatedSea, populated) << Shown(args);
  }
  for (const char* option : {"-empty-sea", "--populated-sea"}) {
    const CommandLine line = Parse({"/S", option});
    EXPECT_EQ(line.Refusal,
              "benthorix: " + std::string(option) + " cannot follow /S, which only takes the settings");
  }
  EXPECT_EQ(Parse({"--empty-sea=1"}).Refusal, "benthorix: --empty-sea takes no value, not '1'");
}

// -delay as XScreenSaver's page passes it when its Frame rate slider is moved; without it the
// program keeps its own pace.
TEST(XScreenSaverOptions, DelayInMicrosecondsOnlyWhenGiven) {
  // No delay and a delay of 0 must stay distinct: on a software renderer the session takes every
  // second refresh without a delay, but every refresh, with no rest, when given 0. The value
  // 1000000 is the largest accepted; one more is refused above.
  const std::pair<std::vector<std::string>, std::optional<std::int32_t>> cases[] = {
      {{"-root"}, std::nullopt},
      {{"--root", "--delay", "20000"}, 20000},
      {{"-window-id", "7", "-delay=0"}, 0},
      {{"-delay", "1000000", "-window"}, 1000000},
      {{"-delay", "5", "-delay", "+30000"}, 30000},
  };
  for (const auto& [args, delay] : cases) {
    const CommandLine line = Parse(args);
    EXPECT_NE(line.Mode, RunMode::Refused) << Shown(args) << line.Refusal;
    // An empty optional equals no number, not even 0, so this comparison tells "not given" from
    // "given as 0".
    EXPECT_EQ(line.DelayMicroseconds, delay) << Shown(args);
  }
}

TEST(XScreenSaverOptions, UsageListsBothCommandLinesAndEveryRange) {
  const std::string usage = XScreenSaverUsage();
  // Each part may stand anywhere in the text, and neither order nor layout is checked. The space
  // that ends "-window " matters: without it, the line for -window-id would satisfy the search
  // too.
  for (const char* part :
       {"benthorix /S [SETTING]... | /P ID", "-monitors each|span", "-root", "-window-id ID", "-window ", "-fps", "-brightness N",
        "-collisions", "-no-collisions", "-lights", "-no-lights", "-caterpillars N", "-length N",
        "22 to 300", "-jellyfish N", "1 to 100", "-bubbles N", "0 to 10", "-help", "-h",
        "-populated-sea", "-empty-sea", "-delay USECS", "0 to 1000000"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
}

}  // namespace
