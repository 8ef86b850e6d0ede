#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "settings/reg_file_format.h"
#include "settings/reg_file_registry.h"
#include "settings_fixture.h"

namespace {

constexpr const char* KeyInFile = "HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix";

using SettingsStore = SettingsFolder;

void ExpectDefaults() {
  EXPECT_EQ(Jasnosc, 1);
  EXPECT_TRUE(Kolizje);
  EXPECT_TRUE(Swiatla);
  EXPECT_EQ(MaxWezy, 5);
  EXPECT_EQ(MaxRobakow, 30);
  EXPECT_EQ(MaxDlWezy, 120);
  EXPECT_EQ(DymCoKtory, 1);
}

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RegistryError& e) {
    return e.what();
  }
  return "(no error)";
}

const std::string SevenValues =
    "\"Jasnosc\"=dword:00000004\n"
    "\"Kolizje\"=dword:00000000\n"
    "\"Swiatla\"=dword:00000001\n"
    "\"MaxWezy\"=dword:00000007\n"
    "\"MaxRobakow\"=dword:00000050\n"
    "\"MaxDlWezy\"=dword:000000c8\n"
    "\"DymCoKtory\"=dword:00000003\n";

TEST_F(SettingsStore, FirstRunUsesDefaultsAndCreatesTheEmptyKey) {
  ScrambleSettings();
  RegFileRegistry registry(File);
  LoadSettings(registry);
  ExpectDefaults();

  RegFileDocument document = ParseRegFile(ReadSettingsFile());
  RegFileKey* key = FindKey(document, KeyInFile);
  ASSERT_NE(key, nullptr) << ReadSettingsFile();
  EXPECT_TRUE(key->Lines.empty());
}

TEST_F(SettingsStore, StoredValuesReplaceDefaultsAndMissingOnesStay) {
  WriteSettingsFile(KeyWith("\"Jasnosc\"=dword:00000007\n"
                            "\"Kolizje\"=dword:00000000\n"
                            "\"MaxWezy\"=dword:00000032\n"
                            "\"MaxRobakow\"=dword:ffffffff\n"
                            "\"Other\"=\"not ours\"\n"));
  ScrambleSettings();
  RegFileRegistry registry(File);
  LoadSettings(registry);
  EXPECT_EQ(Jasnosc, 7);
  EXPECT_FALSE(Kolizje);
  EXPECT_TRUE(Swiatla);
  EXPECT_EQ(MaxWezy, 50);  // beyond the dialog's range, used as stored
  EXPECT_EQ(MaxRobakow, -1);
  EXPECT_EQ(MaxDlWezy, 120);
  EXPECT_EQ(DymCoKtory, 1);
}

TEST_F(SettingsStore, ValuesThatWouldBreakTheWorldAreMended) {
  struct Case {
    const char* Line;
    std::int32_t* Variable;
    std::int32_t Expected;
  };
  const Case cases[] = {
      {"\"DymCoKtory\"=dword:00000028", &DymCoKtory, 10},  // 40
      {"\"DymCoKtory\"=dword:0000000b", &DymCoKtory, 10},  // 11
      {"\"DymCoKtory\"=dword:fffffffd", &DymCoKtory, 0},   // -3
      {"\"DymCoKtory\"=dword:0000000a", &DymCoKtory, 10},
      {"\"DymCoKtory\"=dword:00000000", &DymCoKtory, 0},
      {"\"MaxDlWezy\"=dword:00000005", &MaxDlWezy, 22},
      {"\"MaxDlWezy\"=dword:00000015", &MaxDlWezy, 22},  // 21
      {"\"MaxDlWezy\"=dword:80000000", &MaxDlWezy, 22},
      {"\"MaxDlWezy\"=dword:00000016", &MaxDlWezy, 22},
      {"\"MaxDlWezy\"=dword:000001f4", &MaxDlWezy, 500},  // long is harmless
  };
  for (const Case& c : cases) {
    WriteSettingsFile(KeyWith(std::string(c.Line) + "\n"));
    RegFileRegistry registry(File);
    LoadSettings(registry);
    EXPECT_EQ(*c.Variable, c.Expected) << c.Line;
  }
}

TEST_F(SettingsStore, AnyNonZeroBooleanReadsTrueAndSavesAsOne) {
  WriteSettingsFile(KeyWith("\"Kolizje\"=dword:00000002\n\"Swiatla\"=dword:80000000\n"));
  RegFileRegistry registry(File);
  LoadSettings(registry);
  EXPECT_TRUE(Kolizje);
  EXPECT_TRUE(Swiatla);

  SaveSettings(registry, DialogValuesFromSettings());
  const std::string text = ReadSettingsFile();
  EXPECT_NE(text.find("\"Kolizje\"=dword:00000001\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Swiatla\"=dword:00000001\n"), std::string::npos) << text;
}

TEST_F(SettingsStore, ValuesOfTheWrongTypeOrSizeStopLoading) {
  const std::pair<const char*, const char*> cases[] = {
      {"\"Jasnosc\"=\"abc\"", "Invalid data type for 'Jasnosc'"},  // 4 bytes with its zero
      {"\"Kolizje\"=hex:01,00,00,00", "Invalid data type for 'Kolizje'"},
      {"\"Swiatla\"=hex(5):00,00,00,01", "Invalid data type for 'Swiatla'"},
      {"\"MaxWezy\"=hex(2):41,00", "Invalid data type for 'MaxWezy'"},
      {"\"Jasnosc\"=\"abcd\"", "Failed to get data for 'Jasnosc'"},  // 5 bytes
      {"\"MaxRobakow\"=hex(b):05,00,00,00,00,00,00,00", "Failed to get data for 'MaxRobakow'"},
      {"\"DymCoKtory\"=hex(4):01,00,00,00,00", "Failed to get data for 'DymCoKtory'"},
  };
  for (const auto& [line, error] : cases) {
    WriteSettingsFile(KeyWith(std::string(line) + "\n"));
    RegFileRegistry registry(File);
    EXPECT_EQ(ErrorOf([&] { LoadSettings(registry); }), error) << line;
  }
}

TEST_F(SettingsStore, UnwritableFolderKeepsDefaultsOnLoadAndFailsSave) {
  // A plain file where the Quillmark folder should be: nothing can be created there.
  std::ofstream(Folder / "Quillmark") << "in the way";
  ScrambleSettings();
  RegFileRegistry registry(File);
  LoadSettings(registry);
  ExpectDefaults();

  SettingsDialogValues values;
  values.Jasnosc = 9;
  EXPECT_EQ(ErrorOf([&] { SaveSettings(registry, values); }),
            "Failed to create key \\Software\\Quillmark\\Benthorix");
  EXPECT_EQ(Jasnosc, 9);  // the variables take the new values before anything is written
}

TEST_F(SettingsStore, FailedWriteLeavesTheOldFileAsItWas) {
  const std::string old = KeyWith(SevenValues);
  WriteSettingsFile(old);
  // A folder where the temporary file should go: even root cannot write it.
  std::filesystem::path temporary = File;
  temporary += ".tmp";
  std::filesystem::create_directory(temporary);

  RegFileRegistry registry(File);
  EXPECT_EQ(ErrorOf([&] { SaveSettings(registry, SettingsDialogValues{}); }),
            "Failed to set data for 'Jasnosc'");
  EXPECT_EQ(ReadSettingsFile(), old);
}

// Stops every write just before its rename, as a crash there would.
class CrashBeforeRename : public RegFileRegistry {
 public:
  using RegFileRegistry::RegFileRegistry;
  std::string Prepared;  // what the temporary file held when the "crash" came

 protected:
  void ReplaceFile(const std::filesystem::path& temporary,
                   const std::filesystem::path& target) override {
    std::ifstream in(temporary, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Prepared = text.str();
    throw std::filesystem::filesystem_error("crash", temporary, target,
                                            std::make_error_code(std::errc::io_error));
  }
};

TEST_F(SettingsStore, SaveInterruptedBeforeTheRenameLosesNothing) {
  const std::string old = KeyWith(SevenValues);
  WriteSettingsFile(old);
  CrashBeforeRename registry(File);
  SettingsDialogValues values;
  values.Jasnosc = 9;
  EXPECT_EQ(ErrorOf([&] { SaveSettings(registry, values); }), "Failed to set data for 'Jasnosc'");
  EXPECT_EQ(ReadSettingsFile(), old);
  EXPECT_NE(registry.Prepared.find("\"Jasnosc\"=dword:00000009"), std::string::npos);
  std::filesystem::path temporary = File;
  temporary += ".tmp";
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(SettingsStore, SaveKeepsWhatItDoesNotOwn) {
  WriteSettingsFile(
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix]\n"
      "; kept by hand\n"
      "\"jasnosc\"=dword:00000003\n"
      "\"Name\"=\"text\"\n"
      "\"List\"=hex(7):61,00,00,00\n"
      "\"Big\"=hex(b):01,00,00,00,00,00,00,00\n\n"
      "[HKEY_CURRENT_USER\\Software\\Quillmark\\Other]\n"
      "\"X\"=dword:00000002\n");
  RegFileRegistry registry(File);
  LoadSettings(registry);
  EXPECT_EQ(Jasnosc, 3);
  SettingsDialogValues values;
  values.Jasnosc = 5;
  SaveSettings(registry, values);

  EXPECT_EQ(ReadSettingsFile(),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix]\n"
            "; kept by hand\n"
            "\"jasnosc\"=dword:00000005\n"
            "\"Name\"=\"text\"\n"
            "\"List\"=hex(7):61,00,00,00\n"
            "\"Big\"=hex(b):01,00,00,00,00,00,00,00\n"
            "\"Kolizje\"=dword:00000001\n"
            "\"Swiatla\"=dword:00000001\n"
            "\"MaxWezy\"=dword:00000005\n"
            "\"MaxRobakow\"=dword:0000001e\n"
            "\"MaxDlWezy\"=dword:00000078\n"
            "\"DymCoKtory\"=dword:00000001\n\n"
            "[HKEY_CURRENT_USER\\Software\\Quillmark\\Other]\n"
            "\"X\"=dword:00000002\n\n");
}

TEST_F(SettingsStore, SavedSettingsLoadBack) {
  RegFileRegistry registry(File);
  const SettingsDialogValues values{0, false, true, 10, 100, 300, 0};
  SaveSettings(registry, values);
  ScrambleSettings();
  LoadSettings(registry);
  EXPECT_EQ(DialogValuesFromSettings(), values);
}

TEST(SettingsFile, FollowsTheXdgConfigFolder) {
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string restoreConfig = savedConfig ? savedConfig : "";
  const char* savedHome = std::getenv("HOME");
  const std::string restoreHome = savedHome ? savedHome : "";

  setenv("HOME", "/home/someone", 1);
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(DefaultSettingsFile(), "/cfg/Quillmark/Benthorix.reg");
  for (const char* ignored : {"", "relative/cfg"}) {
    setenv("XDG_CONFIG_HOME", ignored, 1);
    EXPECT_EQ(DefaultSettingsFile(), "/home/someone/.config/Quillmark/Benthorix.reg") << ignored;
  }
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(DefaultSettingsFile(), "/home/someone/.config/Quillmark/Benthorix.reg");
  unsetenv("HOME");
  EXPECT_EQ(DefaultSettingsFile(), "");

  if (savedConfig) setenv("XDG_CONFIG_HOME", restoreConfig.c_str(), 1);
  if (savedHome) setenv("HOME", restoreHome.c_str(), 1);
}

}  // namespace
