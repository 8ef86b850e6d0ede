// The entry flow with recording mode runners: which runner the command line reaches, what the
// settings hold when it runs, and that the command line's settings never reach the file.

#include "host/entry_point.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/message_box.h"
#include "platform/posix/reg_file_registry.h"
#include "settings/settings.h"

namespace {

// What the runner that was called saw.
struct Seen {
  // Stays empty until a runner is called, which is how the tests prove that none was.
  std::string Runner;
  std::string HandleText;
  bool ShowFps = false;
  // Copies of the global settings taken at the moment the runner was called; later loads do not
  // change them.
  std::int32_t Jasnosc = 0, MaxRobakow = 0;
  bool Swiatla = false;
  MonitorsSetting Monitors = MonitorsSetting::Each;
};
// Holds the latest call only. A test that makes several runs clears it in between where a leftover
// from the previous run could pass for a new result.
Seen Last;

void Record(const std::string& runner, const std::string& handle, bool fps) {
  Last = {runner, handle, fps, CurrentSettings.Jasnosc, CurrentSettings.MaxRobakow,
          CurrentSettings.Swiatla, CurrentSettings.Monitors};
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
// The three runners for the XScreenSaver modes are left out; RunProgram then treats their options
// as unknown arguments.
const ModeRunners WindowsLike{&FullScreen, &Preview, &Settings};

// A folder of the test's own, so that tests run side by side never share one.
std::filesystem::path NewPrivateFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "benthorix-entry-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so it needs the string's own buffer, and
  // the same string is then the path to return.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  return pattern;
}

// What reached the message box.
std::vector<std::string> Boxes;
void RecordBox(const std::string& text, const std::string&) { Boxes.push_back(text); }

class EntryFlow : public testing::Test {
 protected:
  // The records are globals and outlive a test, so each test starts by emptying them.
  EntryFlow() {
    Last = {};
    Boxes.clear();
  }
  ~EntryFlow() override { std::filesystem::remove_all(Folder); }

  // Replaces the whole file, so values from an earlier Store are gone. The stream is a temporary
  // that closes at the end of the statement, which puts the text on disk before the next run reads
  // it.
  void Store(const std::string& lines) {
    std::ofstream(File, std::ios::binary)
        << "Windows Registry Editor Version 5.00\n\n"
           "[HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix]\n"
        << lines << "\n";
  }
  // Returns the exact bytes, so comparing two results shows even a rewrite that kept the values
  // but changed the layout.
  std::string Stored() const {
    std::ifstream in(File, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Opens the file anew for each run, as a newly started program would, so a value can pass from
  // one run to the next only through the file or the global settings.
  int Run(const std::vector<std::string>& args, const ModeRunners& runners = X11Like) {
    RegFileRegistry registry(File);
    return RunProgram(registry, args, runners);
  }

  // Must stay above File, whose initial value is built from it: members are initialised in the
  // order of their declaration.
  std::filesystem::path Folder = NewPrivateFolder();
  std::filesystem::path File = Folder / "Benthorix.reg";
};

TEST_F(EntryFlow, OptionsOverrideTheStoredSettingsForTheRunOnly) {
  Store("\"Jasnosc\"=dword:00000007\n\"MaxRobakow\"=dword:00000009");
  const std::string before = Stored();

  EXPECT_EQ(Run({"--window", "--brightness", "3", "-no-lights", "-fps"}), 0);
  EXPECT_EQ(Last.Runner, "window");
  EXPECT_TRUE(Last.ShowFps);
  EXPECT_EQ(Last.Jasnosc, 3);       // overridden
  EXPECT_EQ(Last.MaxRobakow, 9);    // stored
  EXPECT_FALSE(Last.Swiatla);       // overridden
  EXPECT_EQ(Stored(), before);

  // The second run has no options and must find 7 again, not the 3 from the run before. Swiatla is
  // not in the file, so its default, true, has to come back after -no-lights had switched it off.
  EXPECT_EQ(Run({"/S"}), 0);
  EXPECT_EQ(Last.Runner, "full screen");
  EXPECT_EQ(Last.Jasnosc, 7);
  EXPECT_TRUE(Last.Swiatla);
}

// The stored 1 means Span, as the last plain run shows; "each" on the command line wins for one
// run without being written back.
TEST_F(EntryFlow, MonitorsOptionHoldsForThisFullScreenRunOnly) {
  Store("\"Monitors\"=dword:00000001");
  const std::string before = Stored();
  EXPECT_EQ(Run({"/S", "-monitors", "each"}), 0);
  EXPECT_EQ(Last.Runner, "full screen");
  EXPECT_EQ(Last.Monitors, MonitorsSetting::Each);
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(Run({"/S"}), 0);
  EXPECT_EQ(Last.Monitors, MonitorsSetting::Span);

  // Cleared because the previous run left "full screen" here, which would hide whether the refused
  // command line still reached a runner.
  Last = {};
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"/S", "-monitors", "both"}), BadCommandLineStatus);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "benthorix: -monitors takes each or span, not 'both'\n");
  EXPECT_EQ(Last.Runner, "");
}

TEST_F(EntryFlow, EachModeReachesItsRunner) {
  // A lone setting such as -jellyfish, with no mode named, opens a window, while an argument
  // nobody knows leads to the settings dialog.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-window-id", "0x2a"}, "window id"}, {{"-window"}, "window"},
      {{"-jellyfish", "5"}, "window"},       {{"/P", "12"}, "preview"},
      {{"-bogus"}, "settings"},
  };
  for (const auto& [args, runner] : cases) {
    EXPECT_EQ(Run(args), 0);
    EXPECT_EQ(Last.Runner, runner) << args[0];
  }
  // The last case ran the settings, which record no handle, so the id has to be checked with a run
  // of its own.
  EXPECT_EQ(Last.HandleText, "");
  Run({"-window-id", "0x2a"});
  EXPECT_EQ(Last.HandleText, "0x2a");
}

// An unknown first option opens the dialog as it always did, and one line names it; what the
// dialog is asked for by name (nothing, /C, /C:<window>) opens it without a word.
TEST_F(EntryFlow, UnknownFirstOptionOpensTheDialogWithOneLineOnStandardError) {
  struct NoticeCase {
    std::vector<std::string> Args;
    const ModeRunners* Runners;
    std::string Stderr;
  };
  const NoticeCase cases[] = {
      {{"-bogus", "3"}, &X11Like,
       "benthorix: '-bogus' is not an option (benthorix --help lists them); the settings dialog "
       "opens instead.\n"},
      {{"/x"}, &WindowsLike,
       "benthorix: '/x' is not an option (/S, /P <window> or /C); the settings dialog opens "
       "instead.\n"},
      {{}, &X11Like, ""},
      {{"/c"}, &WindowsLike, ""},
      {{"/C:1234"}, &WindowsLike, ""},
  };
  for (const NoticeCase& c : cases) {
    Last = {};
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(c.Args, *c.Runners), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.Stderr);
    EXPECT_EQ(Last.Runner, "settings");
  }
}

// Help is a success and goes to standard output; a value out of range goes to standard error with
// its own status. In both cases the command line is dealt with before the settings are loaded.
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

// The dialog opens with status 0 even for --help and for an option with a value: no usage text and
// no refusal.
TEST_F(EntryFlow, WithoutXScreenSaverRunnersItsOptionsOpenTheDialog) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-root"}, {"--help"}, {"-brightness", "99"}}) {
    Last = {};
    EXPECT_EQ(Run(args, WindowsLike), 0);
    EXPECT_EQ(Last.Runner, "settings") << args[0];
  }
}

// XScreenSaver's page leaves out every value equal to its default, so under XScreenSaver a
// stored value must not stand in for one the command line left out; the other modes keep the
// stored settings.
TEST_F(EntryFlow, UnderXScreenSaverTheCommandLineIsTheWholeTruth) {
  // All three stored values differ from the defaults 1, 30 and true, so a value that leaks in from
  // the file shows at once.
  Store("\"Jasnosc\"=dword:00000005\n\"MaxRobakow\"=dword:00000009\n\"Swiatla\"=dword:00000000");
  const std::string before = Stored();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--root"}, {"-window-id", "0x2a"}}) {
    Last = {};
    EXPECT_EQ(Run(args), 0);
    EXPECT_EQ(Last.Jasnosc, 1) << args[0];  // the defaults, not the stored values
    EXPECT_EQ(Last.MaxRobakow, 30) << args[0];
    EXPECT_TRUE(Last.Swiatla) << args[0];
  }
  // An option given still counts: 9 comes from the command line here, while Jasnosc goes back to
  // its default 1 instead of the stored 5.
  EXPECT_EQ(Run({"--root", "--jellyfish", "9"}), 0);
  EXPECT_EQ(Last.MaxRobakow, 9);
  EXPECT_EQ(Last.Jasnosc, 1);

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--window"}, {"/S"}, {"/P", "12"}}) {
    Last = {};
    EXPECT_EQ(Run(args), 0);
    EXPECT_EQ(Last.Jasnosc, 5) << args[0];
    EXPECT_EQ(Last.MaxRobakow, 9) << args[0];
    EXPECT_FALSE(Last.Swiatla) << args[0];
  }
  EXPECT_EQ(Stored(), before);

  // A stored value of the wrong type stops only the modes that read it.
  Store("\"Jasnosc\"=\"ab\"");
  // Jasnosc is now text where a number belongs. Loading it would fail, so reaching the runner
  // proves that --root did not read it.
  EXPECT_EQ(Run({"--root"}), 0);
  EXPECT_EQ(Last.Runner, "root");
}

// What the store could not read is said in one line each on standard error, and the program
// runs on with the defaults in its place, leaving the file as it was.
TEST_F(EntryFlow, WhatTheStoreCannotReadIsOneLineOnStandardError) {
  struct Case {
    const char* Name;
    std::string Contents;
    std::string Said;
  };
  const std::string path = File.string();
  const Case cases[] = {
      {"unreadable value", "",
       "benthorix: Brightness (\"Jasnosc\" in " + path +
           ") cannot be read from \"Jasnosc\"=dword:zz; using its default, 1.\n"},
      {"too large", std::string(2 * 1024 * 1024, ';'),
       "benthorix: The settings file " + path +
           " is 2097152 bytes long, over the 1 MiB a settings file may be; using the default "
           "settings.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Store("\"Jasnosc\"=dword:zz\n\"MaxRobakow\"=dword:00000009");
    if (!c.Contents.empty()) std::ofstream(File, std::ios::binary) << c.Contents;
    const std::string before = Stored();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"/S"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.Said);
    EXPECT_EQ(Last.Runner, "full screen");
    EXPECT_EQ(Last.Jasnosc, 1);
    EXPECT_EQ(Last.MaxRobakow, c.Contents.empty() ? 9 : 30);
    EXPECT_EQ(Stored(), before);
  }
}

// Fails from inside the runner, after the settings are loaded; its 1 must come back as the result
// of RunProgram.
int ReportAndFail(const HackOptions&) {
  ShowMessageBox("the window is gone", "Error");
  return 1;
}

// Nobody may be there to close a box in the modes a hack runs in: errors go to standard error
// only. The other modes keep their box.
TEST_F(EntryFlow, HackModesReportOnStandardErrorWithoutABox) {
  const ModeRunners failing{&FullScreen, &Preview, &Settings, &ReportAndFail, &WindowId,
                            &ReportAndFail};
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--root"}, {"--window"}}) {
    // Set again before each run, so that whatever handler the previous run left in place cannot
    // hide a box.
    SetMessageBoxHandler(RecordBox);
    testing::internal::CaptureStderr();
    RegFileRegistry registry(File);
    EXPECT_EQ(RunProgram(registry, args, failing), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "benthorix: the window is gone\n");
    EXPECT_TRUE(Boxes.empty()) << args[0];
  }

  Store("\"Jasnosc\"=\"ab\"");
  // The number is how many boxes are expected. --window does read the stored settings and so fails
  // on them like /S and /P, but reports without a box.
  const std::pair<std::vector<std::string>, std::size_t> cases[] = {
      {{"--window"}, 0}, {{"/S"}, 1}, {{"/P", "12"}, 1}};
  for (const auto& [args, boxes] : cases) {
    Boxes.clear();
    SetMessageBoxHandler(RecordBox);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(args), 1) << args[0];
    const std::string said = testing::internal::GetCapturedStderr();
    // rfind from position 0 asks whether the text starts this way; the rest of the message is left
    // open.
    EXPECT_EQ(said.rfind("benthorix: Invalid data type for 'Jasnosc'", 0), 0u) << said;
    EXPECT_EQ(Boxes.size(), boxes) << args[0];
    EXPECT_EQ(Last.Runner, "") << args[0];
  }
  // The handler is shared by the whole process, so the recorder must not stay in place for later
  // tests.
  SetMessageBoxHandler(nullptr);
}

// "\r\n" counts as one line break, so no '\r' is left over, and the last line gets its line end
// even if the text had none.
TEST(StandardErrorLines, EveryLineCarriesTheProgramsName) {
  EXPECT_EQ(StandardErrorLines("one"), "benthorix: one\n");
  EXPECT_EQ(StandardErrorLines("one\r\ntwo\nthree"),
            "benthorix: one\nbenthorix: two\nbenthorix: three\n");
}

}  // namespace
