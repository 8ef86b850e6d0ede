/*
 * Checks how settings travel between a registry export file and CurrentSettings. Most tests write
 * the file's text, load it through a RegFileRegistry and look at the resulting variables, the
 * returned notice or the error. Bad input has three outcomes: a readable number out of range is
 * moved to the nearest bound, an unreadable value falls back to its default with a notice, and a
 * value of the wrong type or size stops the load with an error. CurrentSettings outlives each
 * test, so tests scramble or preset it where leftovers could pass for loaded values.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "settings/reg_file_format.h"
#include "settings/settings_dialog.h"
#include "settings/settings_table.h"
#include "platform/posix/reg_file_registry.h"
#include "settings_folder.h"

namespace {

namespace fs = std::filesystem;

// The path as it stands between the brackets in the file, root name included.
constexpr const char* KeyInFile = "HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix";

using SettingsStore = SettingsFolder;

TEST_F(SettingsStore, FirstRunUsesDefaultsAndCreatesTheEmptyKey) {
  // Without this the defaults seen afterwards could simply be the values the variables started
  // with.
  ScrambleSettings();
  RegFileRegistry registry(File);
  LoadSettings(registry);
  ExpectDefaults();

  RegFileDocument document = ParseRegFile(ReadSettingsFile());
  RegFileKey* key = FindKey(document, KeyInFile);
  ASSERT_NE(key, nullptr) << ReadSettingsFile();
  // A first run stores the key alone; the defaults stay out of the file.
  EXPECT_TRUE(key->Lines.empty());
}

TEST_F(SettingsStore, StoredValuesReplaceDefaultsAndMissingOnesStay) {
  // Hexadecimal 96 is 150. Swiatla, MaxDlWezy and DymCoKtory are left out on purpose and must come
  // back as defaults, and a string under a name that is no setting must not stop the load, though
  // one under a setting's own name would.
  WriteSettingsFile(KeyWith("\"Jasnosc\"=dword:00000008\n"
                            "\"Kolizje\"=dword:00000000\n"
                            "\"MaxWezy\"=dword:00000003\n"
                            "\"MaxRobakow\"=dword:00000096\n"
                            "\"Other\"=\"not ours\"\n"));
  ScrambleSettings();
  RegFileRegistry registry(File);
  LoadSettings(registry);
  EXPECT_EQ(CurrentSettings.Jasnosc, 8);
  EXPECT_FALSE(CurrentSettings.Kolizje);
  EXPECT_TRUE(CurrentSettings.Swiatla);
  EXPECT_EQ(CurrentSettings.MaxWezy, 3);
  EXPECT_EQ(CurrentSettings.MaxRobakow, 150);  // beyond the dialog's range, within the file's
  EXPECT_EQ(CurrentSettings.MaxDlWezy, 120);
  EXPECT_EQ(CurrentSettings.DymCoKtory, 1);
}

// The file's bounds are not always the dialog's: MaxRobakow may be 0 to 300 here but 1 to 100 on
// its bar, and MaxDlWezy 21 to 1000 rather than 22 to 300. Numbers are taken as signed 32-bit, so
// ffffffff is -1 and 80000000 the most negative value, and both end at the lower bound.
TEST_F(SettingsStore, ValuesThatWouldBreakTheWorldAreMended) {
  struct Case {
    const char* Line;
    // Points into CurrentSettings itself, so the table can be built once and still show what each
    // later load stored.
    std::int32_t* Variable;
    std::int32_t Expected;
  };
  const Case cases[] = {
      // Beyond 10 the dark tints wash out to white while the dialog shows 10.
      {"\"Jasnosc\"=dword:000000ff", &CurrentSettings.Jasnosc, 10},  // 255
      {"\"Jasnosc\"=dword:0000000b", &CurrentSettings.Jasnosc, 10},
      {"\"Jasnosc\"=dword:0000000a", &CurrentSettings.Jasnosc, 10},
      {"\"Jasnosc\"=dword:00000000", &CurrentSettings.Jasnosc, 0},
      {"\"Jasnosc\"=dword:ffffffff", &CurrentSettings.Jasnosc, 0},  // -1
      {"\"DymCoKtory\"=dword:00000028", &CurrentSettings.DymCoKtory, 10},  // 40
      {"\"DymCoKtory\"=dword:0000000b", &CurrentSettings.DymCoKtory, 10},  // 11
      {"\"DymCoKtory\"=dword:fffffffd", &CurrentSettings.DymCoKtory, 0},   // -3
      {"\"DymCoKtory\"=dword:0000000a", &CurrentSettings.DymCoKtory, 10},
      {"\"DymCoKtory\"=dword:00000000", &CurrentSettings.DymCoKtory, 0},
      {"\"MaxDlWezy\"=dword:00000005", &CurrentSettings.MaxDlWezy, 21},
      {"\"MaxDlWezy\"=dword:00000014", &CurrentSettings.MaxDlWezy, 21},  // 20: no length to draw from
      {"\"MaxDlWezy\"=dword:00000015", &CurrentSettings.MaxDlWezy, 21},  // always 20 segments
      {"\"MaxDlWezy\"=dword:80000000", &CurrentSettings.MaxDlWezy, 21},
      {"\"MaxDlWezy\"=dword:00000016", &CurrentSettings.MaxDlWezy, 22},  // the dialog's range is kept
      {"\"MaxDlWezy\"=dword:0000012c", &CurrentSettings.MaxDlWezy, 300},
      {"\"MaxDlWezy\"=dword:000001f4", &CurrentSettings.MaxDlWezy, 500},  // long is harmless
      {"\"MaxDlWezy\"=dword:000003e8", &CurrentSettings.MaxDlWezy, 1000},
      {"\"MaxDlWezy\"=dword:000003e9", &CurrentSettings.MaxDlWezy, 1000},
      {"\"MaxDlWezy\"=dword:000f4240", &CurrentSettings.MaxDlWezy, 1000},  // a million
      {"\"MaxDlWezy\"=dword:7fffffff", &CurrentSettings.MaxDlWezy, 1000},
      // The counts of creatures: the dialog's range kept, a million held at the bound.
      {"\"MaxWezy\"=dword:0000000a", &CurrentSettings.MaxWezy, 10},
      {"\"MaxWezy\"=dword:0000000b", &CurrentSettings.MaxWezy, 10},
      {"\"MaxWezy\"=dword:00000015", &CurrentSettings.MaxWezy, 10},
      {"\"MaxWezy\"=dword:000f4240", &CurrentSettings.MaxWezy, 10},
      {"\"MaxWezy\"=dword:ffffffff", &CurrentSettings.MaxWezy, 0},
      {"\"MaxRobakow\"=dword:00000064", &CurrentSettings.MaxRobakow, 100},
      {"\"MaxRobakow\"=dword:00000000", &CurrentSettings.MaxRobakow, 0},
      {"\"MaxRobakow\"=dword:0000012c", &CurrentSettings.MaxRobakow, 300},
      {"\"MaxRobakow\"=dword:0000012d", &CurrentSettings.MaxRobakow, 300},
      {"\"MaxRobakow\"=dword:000f4240", &CurrentSettings.MaxRobakow, 300},  // a million
      {"\"MaxRobakow\"=dword:80000000", &CurrentSettings.MaxRobakow, 0},
  };
  for (const Case& c : cases) {
    WriteSettingsFile(KeyWith(std::string(c.Line) + "\n"));
    RegFileRegistry registry(File);
    LoadSettings(registry);
    EXPECT_EQ(*c.Variable, c.Expected) << c.Line;
  }
}

// A value written by hand in a form that cannot be read keeps its default, and one line for each
// says so; the values around it are read as usual.
TEST_F(SettingsStore, UnreadableValuesKeepTheirDefaultAndSaySo) {
  // Line is the text as typed in the file, English the name that opens the notice, and Default the
  // value as the notice spells it: a boolean's true is written as 1.
  struct Case {
    const char* Line;
    const char* English;
    const char* Default;
  };
  const Case cases[] = {
      {"\"Jasnosc\"=dword:zz", "Brightness", "1"},
      {"\"Jasnosc\"=dword:123456789", "Brightness", "1"},  // more than 32 bits
      {"\"jasnosc\" = dword:", "Brightness", "1"},         // names compare without case
      {"\"Kolizje\"=hex:0g", "Collisions", "1"},
      {"\"MaxDlWezy\"=\"300", "Caterpillar length", "120"},
      {"\"Monitors\"=dword:-1", "Monitors", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    // The good MaxWezy line comes before the bad one, to show that one unreadable value does not
    // cost the others.
    WriteSettingsFile(KeyWith(std::string("\"MaxWezy\"=dword:00000003\n") + c.Line + "\n"));
    ScrambleSettings();
    RegFileRegistry registry(File);
    const std::string notice = LoadSettings(registry);
    // Takes the name from between the quotes: in the first case the closing quote is at 8, so 7
    // characters are cut from position 1.
    const std::string name = std::string(c.Line).substr(1, std::string(c.Line).find('"', 1) - 1);
    const SettingRow& setting = *FindSetting(name == "jasnosc" ? "Jasnosc" : name);
    // The notice names the setting in the table's spelling but quotes the line exactly as typed,
    // so the lower-case jasnosc appears only in the quoted part.
    EXPECT_EQ(notice, std::string(c.English) + " (\"" + setting.Name + "\" in " + File.string() +
                          ") cannot be read from " + c.Line + "; using its default, " +
                          c.Default + ".");
    // StoredNumber lets booleans and numbers be compared in the same way, against a freshly made
    // Settings.
    EXPECT_EQ(StoredNumber(setting, CurrentSettings), StoredNumber(setting, Settings{}));
    EXPECT_EQ(CurrentSettings.MaxWezy, 3);
  }

  WriteSettingsFile(KeyWith("\"Jasnosc\"=dword:zz\n\"DymCoKtory\"=hex(4):zz\n"));
  RegFileRegistry registry(File);
  const std::string notice = LoadSettings(registry);
  // rfind with position 0 can match only at the very start, so this asks whether the line begins
  // with the name.
  EXPECT_EQ(LineOf(notice, 0).rfind("Brightness (", 0), 0u) << notice;
  EXPECT_EQ(LineOf(notice, 1).rfind("Bubbles (", 0), 0u) << notice;
  // LineOf answers with this text when there is no such line, so exactly two lines were given for
  // the two bad values.
  EXPECT_EQ(LineOf(notice, 2), "(no line 2)") << notice;
}

TEST_F(SettingsStore, AnyNonZeroBooleanReadsTrueAndSavesAsOne) {
  // 80000000 has only its top bit set and is negative as a signed number, so neither a test for
  // above zero nor one of the lowest bit would read it as true.
  WriteSettingsFile(KeyWith("\"Kolizje\"=dword:00000002\n\"Swiatla\"=dword:80000000\n"));
  RegFileRegistry registry(File);
  LoadSettings(registry);
  EXPECT_TRUE(CurrentSettings.Kolizje);
  EXPECT_TRUE(CurrentSettings.Swiatla);

  SaveSettings(registry, DialogValuesFromSettings());
  const std::string text = ReadSettingsFile();
  EXPECT_NE(text.find("\"Kolizje\"=dword:00000001\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Swiatla\"=dword:00000001\n"), std::string::npos) << text;
}

// The size is judged before the type. A string counts its terminating zero: "abc" is 4 bytes, fits
// a number and fails by type, while "abcd" is 5 and fails by size. The hex(4) line has the right
// type but 5 bytes, so it also gets the size message; the 2 bytes of hex(2) fit and fail by type.
TEST_F(SettingsStore, ValuesOfTheWrongTypeOrSizeStopLoading) {
  struct Case {
    const char* Line;
    const char* Error;
    const char* Explanation;  // what follows the file's path on the second line
  };
  const std::string wrongType = " is not a number: write it as ";
  const Case cases[] = {
      {"\"Jasnosc\"=\"abc\"", "Invalid data type for 'Jasnosc'", "Brightness"},  // 4 bytes
      {"\"Kolizje\"=hex:01,00,00,00", "Invalid data type for 'Kolizje'", "Collisions"},
      {"\"Swiatla\"=hex(5):00,00,00,01", "Invalid data type for 'Swiatla'", "Lights"},
      {"\"MaxWezy\"=hex(2):41,00", "Invalid data type for 'MaxWezy'", "Most caterpillars"},
      {"\"Jasnosc\"=\"abcd\"", "Failed to get data for 'Jasnosc'", "Brightness"},  // 5 bytes
      {"\"MaxRobakow\"=hex(b):05,00,00,00,00,00,00,00", "Failed to get data for 'MaxRobakow'",
       "Most jellyfish"},
      {"\"DymCoKtory\"=hex(4):01,00,00,00,00", "Failed to get data for 'DymCoKtory'", "Bubbles"},
  };
  for (const Case& c : cases) {
    WriteSettingsFile(KeyWith(std::string(c.Line) + "\n"));
    RegFileRegistry registry(File);
    const std::string error = ErrorOf([&] { LoadSettings(registry); });
    EXPECT_EQ(LineOf(error, 0), c.Error) << c.Line;
    // Here the quotes stay on the name, because both the place and the suggested line show it
    // quoted.
    const std::string name = std::string(c.Line).substr(0, std::string(c.Line).find('='));
    const std::string where = std::string(c.Explanation) + " (" + name + " in " + File.string() + ")";
    // Only a wrong type gets advice on what to write instead; a value that is too long is just
    // told the 4-byte limit.
    const std::string how = std::string(c.Error).starts_with("Invalid")
                                ? where + wrongType + name + "=dword:00000001, or save it from "
                                                             "the settings dialog."
                                : where + " cannot be read: it holds more than the 4 bytes of "
                                          "a number.";
    EXPECT_EQ(LineOf(error, 1), how) << c.Line;
  }
}

TEST_F(SettingsStore, SavedSettingsLoadBack) {
  RegFileRegistry registry(File);
  // Each number sits at an end of its bar's range, so the dialog's limits change nothing and the
  // comparison sees exactly what was stored.
  const Settings values{0, false, true, 10, 100, 300, 0};
  SaveSettings(registry, values);
  // Saving has already set CurrentSettings to these values; scrambling makes sure the match comes
  // from the file.
  ScrambleSettings();
  LoadSettings(registry);
  EXPECT_EQ(DialogValuesFromSettings(), values);
}

// Monitors is not the dialog's: only 1 means one view across the monitors, anything else (and
// no value) each monitor its own, and a Save from the dialog leaves the stored value alone.
TEST_F(SettingsStore, MonitorsReadsOnlyItsTwoArrangementsAndSaveKeepsIt) {
  const struct {
    const char* Line;
    MonitorsSetting Expected;
  } cases[] = {
      {"", MonitorsSetting::Each},
      {"\"Monitors\"=dword:00000000\n", MonitorsSetting::Each},
      {"\"Monitors\"=dword:00000001\n", MonitorsSetting::Span},
      {"\"Monitors\"=dword:00000002\n", MonitorsSetting::Each},
      {"\"Monitors\"=dword:ffffffff\n", MonitorsSetting::Each},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    WriteSettingsFile(KeyWith(c.Line));
    RegFileRegistry registry(File);
    // Starts from the opposite arrangement, so the load has to set the value even when the file
    // has no line for it.
    CurrentSettings.Monitors = MonitorsSetting::Span == c.Expected ? MonitorsSetting::Each : MonitorsSetting::Span;
    LoadSettings(registry);
    EXPECT_EQ(CurrentSettings.Monitors, c.Expected);
    SaveSettings(registry, DialogValuesFromSettings());
    // The line must survive as written: a stored 2 reads as Each but is not rewritten as 0.
    EXPECT_NE(ReadSettingsFile().find(c.Line), std::string::npos);
  }
  RegFileRegistry registry(File);
  // Written after the registry object was made, so this relies on the file being read at loading
  // and not before. The string is 2 bytes with its terminator, short enough to reach the type
  // check.
  WriteSettingsFile(KeyWith("\"Monitors\"=\"1\"\n"));
  EXPECT_EQ(LineOf(ErrorOf([&] { LoadSettings(registry); }), 0), "Invalid data type for 'Monitors'");
}

}  // namespace
