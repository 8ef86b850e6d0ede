#include "host/command_line.h"

#include <gtest/gtest.h>

namespace {

struct ModeCase {
  std::vector<std::string> Args;
  RunMode Mode;
  std::string HandleText;
};

TEST(CommandLine, FirstArgumentDecidesTheMode) {
  const ModeCase cases[] = {
      {{}, RunMode::Settings, ""},
      {{"/S"}, RunMode::FullScreen, ""},
      {{"/s"}, RunMode::FullScreen, ""},
      {{"/S", "/P", "123"}, RunMode::FullScreen, ""},
      {{"/P", "123"}, RunMode::Preview, "123"},
      {{"/p", "0x1a00003", "ignored"}, RunMode::Preview, "0x1a00003"},
      {{"/P"}, RunMode::Preview, ""},
      {{"/S:123"}, RunMode::Settings, ""},
      {{"/P:123"}, RunMode::Settings, ""},
      {{"/c"}, RunMode::Settings, ""},
      {{"/C:4321"}, RunMode::Settings, ""},
      {{"-root"}, RunMode::Settings, ""},
      {{"S"}, RunMode::Settings, ""},
      {{" /S"}, RunMode::Settings, ""},
      {{""}, RunMode::Settings, ""},
      {{"settings", "/S"}, RunMode::Settings, ""},
  };
  for (const ModeCase& c : cases) {
    const CommandLine line = ParseCommandLine(c.Args);
    std::string shown;
    for (const std::string& a : c.Args) shown += "[" + a + "]";
    EXPECT_EQ(line.Mode, c.Mode) << shown;
    EXPECT_EQ(line.PreviewHandleText, c.HandleText) << shown;
  }
}

TEST(CommandLine, TitlePerMode) {
  EXPECT_STREQ(ApplicationTitle(RunMode::FullScreen), "Benthorix screensaver");
  EXPECT_STREQ(ApplicationTitle(RunMode::Preview), "Benthorix screensaver");
  EXPECT_STREQ(ApplicationTitle(RunMode::Settings), "Benthorix screensaver configuration");
}

TEST(CommandLine, WindowsHandleIsSigned32BitDecimal) {
  const std::pair<const char*, std::int32_t> good[] = {
      {"123", 123},          {"0", 0},
      {"+7", 7},             {"-5", -5},
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"000042", 42},
  };
  for (const auto& [text, value] : good) EXPECT_EQ(ParseWindowsPreviewHandle(text), value) << text;

  for (const char* text : {"", "-", "abc", "12a", " 1", "1 ", "2147483648", "-2147483649",
                           "0x10", "99999999999999999999"}) {
    try {
      ParseWindowsPreviewHandle(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const InvalidIntegerError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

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

}  // namespace
