#pragma once
// A fresh folder per test that stands in for the user's configuration folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/reg_file_registry.h"
#include "settings/settings.h"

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

  // Fills the variables with values no default has, so a test sees what loading changed.
  static void ScrambleSettings() {
    Jasnosc = -100;
    Kolizje = false;
    Swiatla = false;
    MaxWezy = -100;
    MaxRobakow = -100;
    MaxDlWezy = 1000;
    DymCoKtory = 7;
  }

  std::filesystem::path Folder;
  std::filesystem::path File;
};
