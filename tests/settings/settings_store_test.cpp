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
#include "settings/reg_file_registry.h"
#include "settings_fixture.h"

namespace {

namespace fs = std::filesystem;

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

// An error's text is the registry's words, as the dialog shows them, and then on a line of its
// own what a user of the settings file needs.
std::string LineOf(const std::string& text, int line) {
  std::size_t begin = 0;
  for (int i = 0; i < line; ++i) {
    begin = text.find('\n', begin);
    if (begin == std::string::npos) return "(no line " + std::to_string(line) + ")";
    ++begin;
  }
  return text.substr(begin, text.find('\n', begin) - begin);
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
  WriteSettingsFile(KeyWith("\"Jasnosc\"=dword:0000000c\n"
                            "\"Kolizje\"=dword:00000000\n"
                            "\"MaxWezy\"=dword:00000003\n"
                            "\"MaxRobakow\"=dword:00000096\n"
                            "\"Other\"=\"not ours\"\n"));
  ScrambleSettings();
  RegFileRegistry registry(File);
  LoadSettings(registry);
  EXPECT_EQ(Jasnosc, 12);  // beyond the dialog's range, used as stored
  EXPECT_FALSE(Kolizje);
  EXPECT_TRUE(Swiatla);
  EXPECT_EQ(MaxWezy, 3);
  EXPECT_EQ(MaxRobakow, 150);  // beyond the dialog's range, within the file's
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
      {"\"MaxDlWezy\"=dword:00000005", &MaxDlWezy, 21},
      {"\"MaxDlWezy\"=dword:00000014", &MaxDlWezy, 21},  // 20: no length to draw from
      {"\"MaxDlWezy\"=dword:00000015", &MaxDlWezy, 21},  // always 20 segments
      {"\"MaxDlWezy\"=dword:80000000", &MaxDlWezy, 21},
      {"\"MaxDlWezy\"=dword:00000016", &MaxDlWezy, 22},  // the dialog's range is kept
      {"\"MaxDlWezy\"=dword:0000012c", &MaxDlWezy, 300},
      {"\"MaxDlWezy\"=dword:000001f4", &MaxDlWezy, 500},  // long is harmless
      {"\"MaxDlWezy\"=dword:000003e8", &MaxDlWezy, 1000},
      {"\"MaxDlWezy\"=dword:000003e9", &MaxDlWezy, 1000},
      {"\"MaxDlWezy\"=dword:000f4240", &MaxDlWezy, 1000},  // a million
      {"\"MaxDlWezy\"=dword:7fffffff", &MaxDlWezy, 1000},
      // The counts of creatures: the dialog's range kept, a million held at the bound.
      {"\"MaxWezy\"=dword:0000000a", &MaxWezy, 10},
      {"\"MaxWezy\"=dword:0000000b", &MaxWezy, 10},
      {"\"MaxWezy\"=dword:00000015", &MaxWezy, 10},
      {"\"MaxWezy\"=dword:000f4240", &MaxWezy, 10},
      {"\"MaxWezy\"=dword:ffffffff", &MaxWezy, 0},
      {"\"MaxRobakow\"=dword:00000064", &MaxRobakow, 100},
      {"\"MaxRobakow\"=dword:00000000", &MaxRobakow, 0},
      {"\"MaxRobakow\"=dword:0000012c", &MaxRobakow, 300},
      {"\"MaxRobakow\"=dword:0000012d", &MaxRobakow, 300},
      {"\"MaxRobakow\"=dword:000f4240", &MaxRobakow, 300},  // a million
      {"\"MaxRobakow\"=dword:80000000", &MaxRobakow, 0},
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
    const std::string name = std::string(c.Line).substr(0, std::string(c.Line).find('='));
    const std::string where = std::string(c.Explanation) + " (" + name + " in " + File.string() + ")";
    const std::string how = std::string(c.Error).starts_with("Invalid")
                                ? where + wrongType + name + "=dword:00000001, or save it from "
                                                             "the settings dialog."
                                : where + " cannot be read: it holds more than the 4 bytes of "
                                          "a number.";
    EXPECT_EQ(LineOf(error, 1), how) << c.Line;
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
  const std::string error = ErrorOf([&] { SaveSettings(registry, values); });
  EXPECT_EQ(LineOf(error, 0), "Failed to create key \\Software\\Quillmark\\Benthorix");
  EXPECT_EQ(LineOf(error, 1),
            "The settings file " + File.string() + " cannot be written: Not a directory.");
  EXPECT_EQ(Jasnosc, 9);  // the variables take the new values before anything is written
}

TEST_F(SettingsStore, FailedWriteLeavesTheOldFileAsItWas) {
  const std::string old = KeyWith(SevenValues);
  WriteSettingsFile(old);

  // A file size limit, as a full disk would, cuts the temporary file short; even root is held
  // to it. The signal it raises is ignored, so the write itself reports the failure.
  RegFileRegistry registry(File);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  const std::string error = ErrorOf([&] { SaveSettings(registry, SettingsDialogValues{}); });
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedSignal);

  EXPECT_EQ(LineOf(error, 0), "Failed to set data for 'Jasnosc'");
  EXPECT_EQ(LineOf(error, 1),
            "Brightness could not be saved in " + File.string() + ": File too large.");
  EXPECT_EQ(ReadSettingsFile(), old);
  EXPECT_EQ(FilesBesideSettings(), std::vector<std::string>{"Benthorix.reg"});
}

TEST_F(SettingsStore, SavesKeepTheFilePermissions) {
  struct Case {
    std::optional<fs::perms> Before;  // none: the first save makes the file
    mode_t Umask;
    fs::perms After;
  };
  using enum fs::perms;
  const Case cases[] = {
      {owner_read | owner_write, 022, owner_read | owner_write},
      {owner_read | owner_write | group_read, 077, owner_read | owner_write | group_read},
      {std::nullopt, 022, owner_read | owner_write | group_read | others_read},
      {std::nullopt, 077, owner_read | owner_write},
  };
  for (const Case& c : cases) {
    fs::remove(File);
    if (c.Before) {
      WriteSettingsFile(KeyWith(SevenValues));
      fs::permissions(File, *c.Before);
    }
    const mode_t savedUmask = umask(c.Umask);
    RegFileRegistry registry(File);
    SaveSettings(registry, SettingsDialogValues{});
    umask(savedUmask);
    EXPECT_EQ(fs::status(File).permissions(), c.After)
        << "umask " << std::oct << c.Umask << (c.Before ? ", file there before" : ", new file");
  }
}

// The seven values one writer saves, all different from every other writer's where a setting
// has room for that.
SettingsDialogValues WriterValues(int writer) {
  return {writer, writer % 2 == 0, writer % 2 == 1, writer, 10 + writer, 22 + writer, writer};
}

std::string SevenLinesOf(const SettingsDialogValues& v) {
  char lines[512];
  std::snprintf(lines, sizeof lines,
                "\"Jasnosc\"=dword:%08x\n\"Kolizje\"=dword:%08x\n\"Swiatla\"=dword:%08x\n"
                "\"MaxWezy\"=dword:%08x\n\"MaxRobakow\"=dword:%08x\n\"MaxDlWezy\"=dword:%08x\n"
                "\"DymCoKtory\"=dword:%08x\n",
                v.Jasnosc, v.Kolizje ? 1 : 0, v.Swiatla ? 1 : 0, v.MaxWezy, v.MaxRobakow,
                v.MaxDlWezy, v.DymCoKtory);
  return lines;
}

// Several programs save at the same moment, and one more starts the screensaver for the first
// time (which creates the key), in separate processes released together, again and again. Each
// time the file must be whole and hold all seven values of one saver, with no temporary file
// left behind.
TEST_F(SettingsStore, SavesAtOnceEachLandWhole) {
  constexpr int Savers = 4;
  constexpr int Rounds = 20;
  for (int round = 0; round < Rounds; ++round) {
    // Every other round is a first run: no file at all.
    if (round % 2 == 0) {
      fs::remove(File);
    } else {
      WriteSettingsFile(KeyWith(SevenLinesOf(WriterValues(0))));
    }
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer <= Savers; ++writer) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(start[1]);
        char go;
        while (read(start[0], &go, 1) < 0 && errno == EINTR) {
        }
        try {
          RegFileRegistry registry(File);
          if (writer == 0) {
            LoadSettings(registry);
          } else {
            SaveSettings(registry, WriterValues(writer));
          }
        } catch (...) {
          _exit(1);
        }
        _exit(0);
      }
      children.push_back(child);
    }
    close(start[0]);
    close(start[1]);  // every child reads the end of the pipe at once: go
    for (const pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }

    const std::string text = ReadSettingsFile();
    bool oneSaversValues = false;
    for (int writer = 1; writer <= Savers; ++writer)
      oneSaversValues = oneSaversValues || text == KeyWith(SevenLinesOf(WriterValues(writer)));
    ASSERT_TRUE(oneSaversValues) << "round " << round << ":\n" << text;
    ASSERT_EQ(FilesBesideSettings(), std::vector<std::string>{"Benthorix.reg"}) << "round " << round;
  }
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
  const std::string error = ErrorOf([&] { SaveSettings(registry, values); });
  EXPECT_EQ(LineOf(error, 0), "Failed to set data for 'Jasnosc'");
  EXPECT_EQ(LineOf(error, 1),
            "Brightness could not be saved in " + File.string() + ": Input/output error.");
  EXPECT_EQ(ReadSettingsFile(), old);
  EXPECT_NE(registry.Prepared.find("\"Jasnosc\"=dword:00000009"), std::string::npos);
  EXPECT_EQ(FilesBesideSettings(), std::vector<std::string>{"Benthorix.reg"});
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

// Settings copied from another machine with regedit arrive as UTF-16; the next save writes the
// file as this program always does.
TEST_F(SettingsStore, LoadsARegeditExportAndSavesItAsUtf8) {
  const std::u16string exported =
      u"Windows Registry Editor Version 5.00\r\n\r\n"
      u"[HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix]\r\n"
      u"\"Jasnosc\"=dword:00000006\r\n"
      u"\"MaxDlWezy\"=dword:0000012c\r\n"
      u"\"Note\"=\"\u00E9t\u00E9\"\r\n\r\n";
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : exported) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  WriteSettingsFile(bytes);
  ScrambleSettings();
  RegFileRegistry registry(File);
  LoadSettings(registry);
  EXPECT_EQ(Jasnosc, 6);
  EXPECT_EQ(MaxDlWezy, 300);
  EXPECT_EQ(MaxWezy, 5);

  SaveSettings(registry, DialogValuesFromSettings());
  EXPECT_EQ(ReadSettingsFile(), KeyWith("\"Jasnosc\"=dword:00000006\n"
                                        "\"MaxDlWezy\"=dword:0000012c\n"
                                        "\"Note\"=\"\xC3\xA9t\xC3\xA9\"\n"
                                        "\"Kolizje\"=dword:00000001\n"
                                        "\"Swiatla\"=dword:00000001\n"
                                        "\"MaxWezy\"=dword:00000005\n"
                                        "\"MaxRobakow\"=dword:0000001e\n"
                                        "\"DymCoKtory\"=dword:00000001\n"));
}

// A settings file that cannot be read as it stands gives the defaults and says so in one
// sentence; one in another format is left as it is until a Save, which the registry says would
// replace what it could not read.
TEST_F(SettingsStore, FilesThatCannotBeReadGiveDefaultsAndSaySo) {
  struct Case {
    const char* Name;
    std::function<void()> Make;
    std::string Notice;
    bool SaveReplacesUnread;
  };
  const std::string path = File.string();
  const Case cases[] = {
      {"good", [&] { WriteSettingsFile(KeyWith(SevenValues)); }, "", false},
      {"missing", [] {}, "", false},
      {"empty", [&] { WriteSettingsFile(""); },
       "The settings file " + path + " is empty; using the default settings.", false},
      {"garbage", [&] { WriteSettingsFile(std::string("\x7f" "ELF\x02\x01\x01\0\0junk", 13)); },
       "The settings file " + path + " is not a registry export; using the default settings.",
       true},
      // Root reads every file, so a folder in its place stands for one nobody can read.
      {"unreadable", [&] { fs::create_directories(File); },
       "The settings file " + path + " cannot be read: Is a directory; using the default settings.",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(File.parent_path());
    c.Make();
    const std::string before = fs::is_regular_file(File) ? ReadSettingsFile() : "";
    ScrambleSettings();
    RegFileRegistry registry(File);
    EXPECT_EQ(LoadSettings(registry), c.Notice);
    if (!c.Notice.empty()) {
      ExpectDefaults();
      EXPECT_EQ(registry.WriteReplacesUnreadContents(), c.SaveReplacesUnread);
    }
    if (c.SaveReplacesUnread && fs::is_regular_file(File)) {
      EXPECT_EQ(ReadSettingsFile(), before) << "loading changed a file it could not read";
      SaveSettings(registry, DialogValuesFromSettings());
      EXPECT_FALSE(registry.WriteReplacesUnreadContents());
      EXPECT_NE(ReadSettingsFile().find("\"Jasnosc\"=dword:00000001"), std::string::npos);
    }
  }

  RegFileRegistry nowhere{fs::path()};  // neither XDG_CONFIG_HOME nor HOME gave a folder
  EXPECT_EQ(LoadSettings(nowhere),
            "There is no settings file: neither XDG_CONFIG_HOME nor HOME names an absolute "
            "folder; using the default settings.");
  const std::string error = ErrorOf([&] { SaveSettings(nowhere, SettingsDialogValues{}); });
  EXPECT_EQ(LineOf(error, 0), "Failed to create key \\Software\\Quillmark\\Benthorix");
  EXPECT_EQ(LineOf(error, 1),
            "The settings cannot be saved: neither XDG_CONFIG_HOME nor HOME names an absolute "
            "folder.");
}

TEST_F(SettingsStore, SavedSettingsLoadBack) {
  RegFileRegistry registry(File);
  const SettingsDialogValues values{0, false, true, 10, 100, 300, 0};
  SaveSettings(registry, values);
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
    Monitors = MonitorsSetting::Span == c.Expected ? MonitorsSetting::Each : MonitorsSetting::Span;
    LoadSettings(registry);
    EXPECT_EQ(Monitors, c.Expected);
    SaveSettings(registry, DialogValuesFromSettings());
    EXPECT_NE(ReadSettingsFile().find(c.Line), std::string::npos);
  }
  RegFileRegistry registry(File);
  WriteSettingsFile(KeyWith("\"Monitors\"=\"1\"\n"));
  EXPECT_EQ(LineOf(ErrorOf([&] { LoadSettings(registry); }), 0), "Invalid data type for 'Monitors'");
}

// FullResolution is not the dialog's either: any value but 0 keeps full resolution, and a Save
// leaves the stored value alone.
TEST_F(SettingsStore, FullResolutionIsReadAndSaveKeepsIt) {
  const struct {
    const char* Line;
    bool Expected;
  } cases[] = {
      {"", false},
      {"\"FullResolution\"=dword:00000000\n", false},
      {"\"FullResolution\"=dword:00000001\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    WriteSettingsFile(KeyWith(c.Line));
    RegFileRegistry registry(File);
    FullResolution = !c.Expected;
    LoadSettings(registry);
    EXPECT_EQ(FullResolution, c.Expected);
    SaveSettings(registry, DialogValuesFromSettings());
    EXPECT_NE(ReadSettingsFile().find(c.Line), std::string::npos);
  }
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
