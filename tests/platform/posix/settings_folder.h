#pragma once
// A fresh folder per test that stands in for the user's configuration folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix/reg_file_registry.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

inline void ExpectDefaults() { EXPECT_EQ(CurrentSettings, Settings{}); }

// The text of the RegistryError the action throws.
inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RegistryError& e) {
    return e.what();
  }
  return "(no error)";
}

// An error's text is the registry's words, as the dialog shows them, and then on a line of its
// own what a user of the settings file needs.
inline std::string LineOf(const std::string& text, int line) {
  std::size_t begin = 0;
  for (int i = 0; i < line; ++i) {
    begin = text.find('\n', begin);
    if (begin == std::string::npos) return "(no line " + std::to_string(line) + ")";
    ++begin;
  }
  return text.substr(begin, text.find('\n', begin) - begin);
}

inline const std::string SevenValues =
    "\"Jasnosc\"=dword:00000004\n"
    "\"Kolizje\"=dword:00000000\n"
    "\"Swiatla\"=dword:00000001\n"
    "\"MaxWezy\"=dword:00000007\n"
    "\"MaxRobakow\"=dword:00000050\n"
    "\"MaxDlWezy\"=dword:000000c8\n"
    "\"DymCoKtory\"=dword:00000003\n";

class SettingsFolder : public testing::Test {
 protected:
  // mkdtemp: a folder no other test, and no other run of this one, can share.
  SettingsFolder() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string pattern = (std::filesystem::temp_directory_path() /
                           ("benthorix-" + std::string(test->test_suite_name()) + "-XXXXXX"))
                              .string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    Folder = pattern;
    File = Folder / "Quillmark" / "Benthorix.reg";
  }
  ~SettingsFolder() override { std::filesystem::remove_all(Folder); }

  void WriteSettingsFile(const std::string& text) {
    std::filesystem::create_directories(File.parent_path());
    std::ofstream(File, std::ios::binary) << text;
  }

  std::string ReadSettingsFile() const {
    std::ifstream in(File, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The names of the files in the settings file's folder, sorted.
  std::vector<std::string> FilesBesideSettings() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(File.parent_path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The settings file holding the one key and the given value lines.
  static std::string KeyWith(const std::string& lines) {
    return "Windows Registry Editor Version 5.00\n\n"
           "[HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix]\n" +
           lines + "\n";
  }

  // Fills the settings with values no default has, so a test sees what loading changed.
  static void ScrambleSettings() {
    CurrentSettings = {-100, false, false, -100, -100, 1000, 7, MonitorsSetting::Span};
  }

  std::filesystem::path Folder;
  std::filesystem::path File;
};
