/*
 * Checks two steps that turn arguments into a window to draw in. ParseCommandLine picks the run
 * mode and keeps the window handle as the text the user typed; ParseWindowsPreviewHandle or
 * ParseXPreviewHandle then turns such text into a number, or throws InvalidIntegerError. Each
 * table pairs inputs with expected results, and the failure messages carry the input, so that a
 * broken row can be found. The tests share no state and can run in any order.
 */
#include "host/command_line.h"
#include "host/preview_handle.h"

#include <gtest/gtest.h>

namespace {

// One row of the mode table. Rows that expect no unknown option leave the last field to its
// default.
struct ModeCase {
  std::vector<std::string> Args;
  RunMode Mode;
  std::string HandleText;
  std::string UnknownOption = "";  // a first argument that names no mode, said on stderr
};

// Later arguments do not change the mode: /S followed by /P 123 is full screen with no handle. The
// handle must be an argument of its own, so /P:123 is an unknown option, while /C:4321 is
// accepted. A leading blank makes " /S" unknown, but an empty first argument counts as none given.
TEST(CommandLine, FirstArgumentDecidesTheMode) {
  const ModeCase cases[] = {
      {{}, RunMode::Settings, ""},
      {{"/S"}, RunMode::FullScreen, ""},
      {{"/s"}, RunMode::FullScreen, ""},
      {{"/S", "/P", "123"}, RunMode::FullScreen, ""},
      {{"/P", "123"}, RunMode::Preview, "123"},
      {{"/p", "0x1a00003", "ignored"}, RunMode::Preview, "0x1a00003"},
      {{"/P"}, RunMode::Preview, ""},
      {{"/S:123"}, RunMode::Settings, "", "/S:123"},
      {{"/P:123"}, RunMode::Settings, "", "/P:123"},
      {{"/c"}, RunMode::Settings, ""},
      {{"/C:4321"}, RunMode::Settings, ""},
      {{"/c:"}, RunMode::Settings, ""},
      {{"/Config"}, RunMode::Settings, "", "/Config"},
      {{"-root"}, RunMode::Settings, "", "-root"},
      {{"S"}, RunMode::Settings, "", "S"},
      {{" /S"}, RunMode::Settings, "", " /S"},
      {{""}, RunMode::Settings, ""},
      {{"settings", "/S"}, RunMode::Settings, "", "settings"},
  };
  for (const ModeCase& c : cases) {
    const CommandLine line = ParseCommandLine(c.Args);
    // The brackets keep blanks and argument boundaries visible: no arguments print nothing, one
    // empty argument prints [].
    std::string shown;
    for (const std::string& a : c.Args) shown += "[" + a + "]";
    EXPECT_EQ(line.Mode, c.Mode) << shown;
    EXPECT_EQ(line.PreviewHandleText, c.HandleText) << shown;
    EXPECT_EQ(line.UnknownOption, c.UnknownOption) << shown;
  }
}

// EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
TEST(CommandLine, TitlePerMode) {
  EXPECT_STREQ(ApplicationTitle(RunMode::FullScreen), "Benthorix screensaver");
  EXPECT_STREQ(ApplicationTitle(RunMode::Preview), "Benthorix screensaver");
  EXPECT_STREQ(ApplicationTitle(RunMode::Settings), "Benthorix screensaver configuration");
}

TEST(CommandLine, WindowsHandleIsSigned32BitDecimal) {
  // The lowest value is written as -2147483647 - 1 because 2147483648, which the minus sign would
  // apply to, does not fit a 32-bit int.
  const std::pair<const char*, std::int32_t> good[] = {
      {"123", 123},          {"0", 0},
      {"+7", 7},             {"-5", -5},
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"000042", 42},
  };
  for (const auto& [text, value] : good) EXPECT_EQ(ParseWindowsPreviewHandle(text), value) << text;

  // Includes the first value past each end of the range, and a number too long even for 64 bits.
  for (const char* text : {"", "-", "abc", "12a", " 1", "1 ", "2147483648", "-2147483649",
                           "0x10", "99999999999999999999"}) {
    try {
      ParseWindowsPreviewHandle(text);
      // Reached only when the parser returns instead of throwing. It records a failure without
      // leaving the test, so the remaining texts are still tried.
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const InvalidIntegerError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

// The range is unsigned 32-bit: 4294967295 passes and 4294967296 does not. Signs are refused, even
// the plus that the Windows parser takes.
TEST(CommandLine, XHandleIsDecimalOrHexadecimal) {
  const std::pair<const char*, std::uint32_t> good[] = {
      {"123", 123},           {"0x1a00003", 0x1a00003}, {"0X1F", 0x1f},
      {"4294967295", 0xffffffffu}, {"0xFFFFFFFF", 0xffffffffu}, {"0x0001", 1},
  };
  for (const auto& [text, value] : good) EXPECT_EQ(ParseXPreviewHandle(text), value) << text;

  for (const char* text : {"", "0x", "-1", "+1", "12z", "0x1g", "4294967296", "0x100000000",
                           "x10"}) {
    try {
      ParseXPreviewHandle(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const InvalidIntegerError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

// Window ids as users paste them: xwininfo prints lower-case hex after 0x, other tools upper
// case or decimal. Every hex digit in both cases after both prefixes, the characters that lie
// just outside the digits' ranges, and the same ids through -window-id in each spelling.
TEST(CommandLine, XHandleTakesEveryDigitInEitherCaseAfterEitherPrefix) {
  // The limit is on the value, not on the number of digits: 0x00000000000a is longer than eight
  // hex digits and still gives 10. 0x1e00007 and 31457287 are one id in two spellings.
  const std::pair<const char*, std::uint32_t> good[] = {
      {"0x01234567", 0x01234567u}, {"0X01234567", 0x01234567u}, {"0x89abcdef", 0x89abcdefu},
      {"0X89ABCDEF", 0x89abcdefu}, {"0x89AbCdEf", 0x89abcdefu}, {"0XfEdCbA98", 0xfedcba98u},
      {"0x0", 0},                  {"0", 0},                    {"1234567890", 1234567890u},
      {"0x00000000000a", 10},      {"0x1e00007", 0x1e00007u},   {"31457287", 31457287u},
  };
  for (const auto& [text, value] : good) {
    EXPECT_EQ(ParseXPreviewHandle(text), value) << text;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-window-id", text}, {"--window-id", text},
          {"--window-id=" + std::string(text)}, {"-window-id=" + std::string(text)}}) {
      const CommandLine line = ParseCommandLine(args, CommandLineStyle::WithXScreenSaverOptions);
      EXPECT_EQ(line.Mode, RunMode::WindowId) << args[0] << ": " << line.Refusal;
      EXPECT_EQ(line.PreviewHandleText, text) << args[0];
    }
    // Without the style argument, /p must also hand the text on unchanged, prefix and letter case
    // included.
    const CommandLine preview = ParseCommandLine({"/p", text});
    EXPECT_EQ(preview.Mode, RunMode::Preview);
    EXPECT_EQ(preview.PreviewHandleText, text);
  }

  // '/' and ':' lie either side of the decimal digits, '@' and 'G' of the upper-case letters,
  // '`' and 'g' of the lower-case ones.
  for (const char* text : {"0x/", "0x:", "0x@", "0xG", "0x`", "0xg", "0x1/", "0x1:", "0xa@",
                           "0xfg", "0xF`", "/1", "1:", "12a", "0xx1", "x0x1", "00x1", "0x-1",
                           "0x+1", " 0x1", "0x1 ", "0x 1", "0x1_0", "0x100000000", "4294967296"}) {
    try {
      ParseXPreviewHandle(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const InvalidIntegerError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
    }
    // With -window-id a bad id is found while the command line is read, so the result is the
    // Refused mode and not an exception.
    const CommandLine line =
        ParseCommandLine({"-window-id", text}, CommandLineStyle::WithXScreenSaverOptions);
    EXPECT_EQ(line.Mode, RunMode::Refused) << text;
  }
}

}  // namespace
