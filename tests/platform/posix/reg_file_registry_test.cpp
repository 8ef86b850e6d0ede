#include "platform/posix/reg_file_registry.h"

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
#include "settings/settings_store.h"
#include "settings_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* KeyInFile = "HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix";

using FileRegistry = SettingsFolder;

TEST_F(FileRegistry, UnwritableFolderKeepsDefaultsOnLoadAndFailsSave) {
  // A plain file where the Quillmark folder should be: nothing can be created there.
  std::ofstream(Folder / "Quillmark") << "in the way";
  ScrambleSettings();
  RegFileRegistry registry(File);
  LoadSettings(registry);
  ExpectDefaults();

  Settings values;
  values.Jasnosc = 9;
  const std::string error = ErrorOf([&] { SaveSettings(registry, values); });
  EXPECT_EQ(LineOf(error, 0), "Failed to create key \\Software\\Quillmark\\Benthorix");
  EXPECT_EQ(LineOf(error, 1),
            "The settings file " + File.string() + " cannot be written: Not a directory.");
  EXPECT_EQ(CurrentSettings.Jasnosc, 9);  // the variables take the new values before anything is written
}

TEST_F(FileRegistry, FailedWriteLeavesTheOldFileAsItWas) {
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
  const std::string error = ErrorOf([&] { SaveSettings(registry, Settings{}); });
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedSignal);

  EXPECT_EQ(LineOf(error, 0), "Failed to set data for 'Jasnosc'");
  EXPECT_EQ(LineOf(error, 1),
            "Brightness could not be saved in " + File.string() + ": File too large.");
  EXPECT_EQ(ReadSettingsFile(), old);
  EXPECT_EQ(FilesBesideSettings(), std::vector<std::string>{"Benthorix.reg"});
}

TEST_F(FileRegistry, SavesKeepTheFilePermissions) {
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
    SaveSettings(registry, Settings{});
    umask(savedUmask);
    EXPECT_EQ(fs::status(File).permissions(), c.After)
        << "umask " << std::oct << c.Umask << (c.Before ? ", file there before" : ", new file");
  }
}

// The seven values one writer saves, all different from every other writer's where a setting
// has room for that.
Settings WriterValues(int writer) {
  return {writer, writer % 2 == 0, writer % 2 == 1, writer, 10 + writer, 22 + writer, writer};
}

std::string SevenLinesOf(const Settings& v) {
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
TEST_F(FileRegistry, SavesAtOnceEachLandWhole) {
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

TEST_F(FileRegistry, SaveInterruptedBeforeTheRenameLosesNothing) {
  const std::string old = KeyWith(SevenValues);
  WriteSettingsFile(old);
  CrashBeforeRename registry(File);
  Settings values;
  values.Jasnosc = 9;
  const std::string error = ErrorOf([&] { SaveSettings(registry, values); });
  EXPECT_EQ(LineOf(error, 0), "Failed to set data for 'Jasnosc'");
  EXPECT_EQ(LineOf(error, 1),
            "Brightness could not be saved in " + File.string() + ": Input/output error.");
  EXPECT_EQ(ReadSettingsFile(), old);
  EXPECT_NE(registry.Prepared.find("\"Jasnosc\"=dword:00000009"), std::string::npos);
  EXPECT_EQ(FilesBesideSettings(), std::vector<std::string>{"Benthorix.reg"});
}

TEST_F(FileRegistry, SaveKeepsWhatItDoesNotOwn) {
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
  EXPECT_EQ(CurrentSettings.Jasnosc, 3);
  Settings values;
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
TEST_F(FileRegistry, LoadsARegeditExportAndSavesItAsUtf8) {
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
  EXPECT_EQ(CurrentSettings.Jasnosc, 6);
  EXPECT_EQ(CurrentSettings.MaxDlWezy, 300);
  EXPECT_EQ(CurrentSettings.MaxWezy, 5);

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
TEST_F(FileRegistry, FilesThatCannotBeReadGiveDefaultsAndSaySo) {
  struct Case {
    const char* Name;
    std::function<void()> Make;
    std::string Notice;
    bool SaveReplacesUnread;
  };
  const std::string path = File.string();
  // A settings file holding Jasnosc 4, made `bytes` long by a comment.
  const auto SettingsFileOfSize = [](std::uintmax_t bytes) {
    std::string text = KeyWith("\"Jasnosc\"=dword:00000004\n; ");
    text.insert(text.size() - 1, bytes - text.size(), 'x');
    return text;
  };
  const Case cases[] = {
      {"good", [&] { WriteSettingsFile(KeyWith(SevenValues)); }, "", false},
      {"missing", [] {}, "", false},
      {"empty", [&] { WriteSettingsFile(""); },
       "The settings file " + path + " is empty; using the default settings.", false},
      {"garbage", [&] { WriteSettingsFile(std::string("\x7f" "ELF\x02\x01\x01\0\0junk", 13)); },
       "The settings file " + path + " is not a registry export; using the default settings.",
       true},
      // A settings file larger than settings ever are is not read at all, whatever it holds.
      {"too large", [&] { WriteSettingsFile(SettingsFileOfSize(LargestSettingsFileBytes + 1)); },
       "The settings file " + path + " is 1048577 bytes long, over the 1 MiB a settings file may "
       "be; using the default settings.",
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
      // The whole file is replaced: nothing of what could not be read is kept.
      EXPECT_EQ(ReadSettingsFile(), KeyWith(SevenLinesOf(Settings{})));
    }
  }

  // A file of just the largest size is read as any other.
  fs::remove_all(File.parent_path());
  WriteSettingsFile(SettingsFileOfSize(LargestSettingsFileBytes));
  RegFileRegistry largest(File);
  EXPECT_EQ(LoadSettings(largest), "");
  EXPECT_EQ(CurrentSettings.Jasnosc, 4);

  RegFileRegistry nowhere{fs::path()};  // neither XDG_CONFIG_HOME nor HOME gave a folder
  EXPECT_EQ(LoadSettings(nowhere),
            "There is no settings file: neither XDG_CONFIG_HOME nor HOME names an absolute "
            "folder; using the default settings.");
  const std::string error = ErrorOf([&] { SaveSettings(nowhere, Settings{}); });
  EXPECT_EQ(LineOf(error, 0), "Failed to create key \\Software\\Quillmark\\Benthorix");
  EXPECT_EQ(LineOf(error, 1),
            "The settings cannot be saved: neither XDG_CONFIG_HOME nor HOME names an absolute "
            "folder.");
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
