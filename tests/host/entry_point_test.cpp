// The entry flow with recording mode runners: which runner the command line reaches, what the
// settings hold when it runs, and that the command line's settings never reach the file.

#include "host/entry_point.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "settings/reg_file_registry.h"
#include "settings/settings.h"

namespace {

// What the runner that was called saw.
struct Seen {
  std::string Runner;
  std::string HandleText;
  bool ShowFps = false;
  std::int32_t Jasnosc = 0, MaxRobakow = 0;
  bool Swiatla = false;
  MonitorsSetting Monitors = MonitorsSetting::Each;
};
Seen Last;

void Record(const std::string& runner, const std::string& handle, bool fps) {
  Last = {runner, handle, fps, Jasnosc, MaxRobakow, Swiatla, Monitors};
}
int FullScreen() { Record("full screen", "", false); return 0; }
int Preview(const std::string& handle) { Record("preview", handle, false); return 0; }
int Settings(Registry&) { Record("settings", "", false); return 0; }
int Root(const HackOptions& o) { Record("root", "", o.ShowFps); return 0; }
int WindowId(const std::string& handle, const HackOptions& o) {
  Record("window id", handle, o.ShowFps);
  return 0;
}
int Window(const HackOptions& o) { Record("window", "", o.ShowFps); return 0; }

const ModeRunners X11Like{&FullScreen, &Preview, &Settings, &Root, &WindowId, &Window};
const ModeRunners WindowsLike{&FullScreen, &Preview, &Settings};

class EntryFlow : public testing::Test {
 protected:
  EntryFlow() {
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    Last = {};
  }
  ~EntryFlow() override { std::filesystem::remove_all(Folder); }

  void Store(const std::string& lines) {
    std::ofstream(File, std::ios::binary)
        << "Windows Registry Editor Version 5.00\n\n"
           "[HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix]\n"
        << lines << "\n";
  }
  std::string Stored() const {
    std::ifstream in(File, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  int Run(const std::vector<std::string>& args, const ModeRunners& runners = X11Like) {
    RegFileRegistry registry(File);
    return RunProgram(registry, args, runners);
  }

  std::filesystem::path Folder = std::filesystem::temp_directory_path() / "benthorix-entry-flow";
  std::filesystem::path File = Folder / "Benthorix.reg";
};

TEST_F(EntryFlow, OptionsOverrideTheStoredSettingsForTheRunOnly) {
  Store("\"Jasnosc\"=dword:00000007\n\"MaxRobakow\"=dword:00000009");
  const std::string before = Stored();

  EXPECT_EQ(Run({"--root", "--brightness", "3", "-no-lights", "-fps"}), 0);
  EXPECT_EQ(Last.Runner, "root");
  EXPECT_TRUE(Last.ShowFps);
  EXPECT_EQ(Last.Jasnosc, 3);       // overridden
  EXPECT_EQ(Last.MaxRobakow, 9);    // stored
  EXPECT_FALSE(Last.Swiatla);       // overridden
  EXPECT_EQ(Stored(), before);

  EXPECT_EQ(Run({"/S"}), 0);
  EXPECT_EQ(Last.Runner, "full screen");
  EXPECT_EQ(Last.Jasnosc, 7);
  EXPECT_TRUE(Last.Swiatla);
}

TEST_F(EntryFlow, MonitorsOptionHoldsForThisFullScreenRunOnly) {
  Store("\"Monitors\"=dword:00000001");
  const std::string before = Stored();
  EXPECT_EQ(Run({"/S", "-monitors", "each"}), 0);
  EXPECT_EQ(Last.Runner, "full screen");
  EXPECT_EQ(Last.Monitors, MonitorsSetting::Each);
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(Run({"/S"}), 0);
  EXPECT_EQ(Last.Monitors, MonitorsSetting::Span);

  Last = {};
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"/S", "-monitors", "both"}), BadCommandLineStatus);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "benthorix: -monitors takes each or span, not 'both'\n");
  EXPECT_EQ(Last.Runner, "");
}

TEST_F(EntryFlow, EachModeReachesItsRunner) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-window-id", "0x2a"}, "window id"}, {{"-window"}, "window"},
      {{"-jellyfish", "5"}, "window"},       {{"/P", "12"}, "preview"},
      {{"-bogus"}, "settings"},
  };
  for (const auto& [args, runner] : cases) {
    EXPECT_EQ(Run(args), 0);
    EXPECT_EQ(Last.Runner, runner) << args[0];
  }
  EXPECT_EQ(Last.HandleText, "");
  Run({"-window-id", "0x2a"});
  EXPECT_EQ(Last.HandleText, "0x2a");
}

TEST_F(EntryFlow, HelpAndBadOptionsRunNothingAndLeaveTheSettingsAlone) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(Run({"--help"}), 0);
  const std::string usage = testing::internal::GetCapturedStdout();
  EXPECT_NE(usage.find("Usage: benthorix"), std::string::npos);

  testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"-root", "-length", "500"}), BadCommandLineStatus);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "benthorix: -length takes a whole number from 22 to 300, not '500'\n");

  EXPECT_EQ(Last.Runner, "");
  EXPECT_FALSE(std::filesystem::exists(File));  // not even created by a load
}

TEST_F(EntryFlow, WithoutXScreenSaverRunnersItsOptionsOpenTheDialog) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-root"}, {"--help"}, {"-brightness", "99"}}) {
    Last = {};
    EXPECT_EQ(Run(args, WindowsLike), 0);
    EXPECT_EQ(Last.Runner, "settings") << args[0];
  }
}

}  // namespace
