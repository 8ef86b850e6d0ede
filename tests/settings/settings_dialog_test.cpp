#include "settings/settings_dialog.h"

#include <gtest/gtest.h>

#include <set>

#include "settings/settings_store.h"
#include "settings_fixture.h"

namespace {

const TrackBarBinding& Binding(std::string_view bar) {
  for (const TrackBarBinding& binding : TrackBarBindings) {
    if (bar == binding.Bar) return binding;
  }
  throw std::logic_error("no track bar " + std::string(bar));
}

TEST(SettingsDialog, StringTable) {
  const std::pair<int, const char*> expected[] = {
      {65331, "Screensaver configuration"},
      {65332, "Brightness"},
      {65333, "Collisions between caterpillars"},
      {65334, "Lights"},
      {65335, "Max caterpillars"},
      {65336, "Max jellyfishes"},
      {65337, "Max caterpillar length"},
      {65338, "Bubbles quantity"},
      {65339, "Save"},
      {65340, "Cancel"},
      {65341, "None"},
  };
  for (const auto& [id, text] : expected) EXPECT_EQ(DialogText(id), text) << id;
  EXPECT_EQ(DialogText(65330), "");
  EXPECT_EQ(DialogText(65342), "");
}

TEST(SettingsDialog, TablesAgreeWithEachOther) {
  std::set<std::string_view> names;
  for (const DialogControl& control : DialogControls) {
    EXPECT_TRUE(names.insert(control.Name).second) << control.Name;
    EXPECT_LE(control.Left + control.Width, DialogClientWidth) << control.Name;
    EXPECT_LE(control.Top + control.Height, DialogClientHeight) << control.Name;
    if (control.TextId != 0) {
      EXPECT_NE(DialogText(control.TextId), "") << control.Name;
    }
  }
  for (const char* name : DialogTabOrder) EXPECT_NE(FindDialogControl(name), nullptr) << name;
  EXPECT_STREQ(DialogTabOrder[0], CancelButton);
  for (const TrackBarBinding& binding : TrackBarBindings) {
    ASSERT_NE(FindDialogControl(binding.Bar), nullptr) << binding.Bar;
    EXPECT_EQ(FindDialogControl(binding.Bar)->Kind, ControlKind::TrackBar) << binding.Bar;
    ASSERT_NE(FindDialogControl(binding.ValueLabel), nullptr) << binding.ValueLabel;
    EXPECT_EQ(FindDialogControl(binding.ValueLabel)->Kind, ControlKind::ValueLabel);
  }
  for (const CheckBoxBinding& binding : CheckBoxBindings) {
    ASSERT_NE(FindDialogControl(binding.Box), nullptr) << binding.Box;
    EXPECT_EQ(FindDialogControl(binding.Box)->Kind, ControlKind::CheckBox) << binding.Box;
  }
}

TEST(SettingsDialog, TrackBarRanges) {
  const std::tuple<const char*, int, int> ranges[] = {
      {"trJasnosc", 0, 10},      {"trMaxWezy", 0, 10},     {"trMaxRobakow", 1, 100},
      {"trMaxDlWezy", 22, 300}, {"trDymCoKtory", 0, 10},
  };
  for (const auto& [bar, low, high] : ranges) {
    const TrackBarBinding& binding = Binding(bar);
    EXPECT_EQ(ClampToTrackBar(binding, low - 1), low) << bar;
    EXPECT_EQ(ClampToTrackBar(binding, low), low) << bar;
    EXPECT_EQ(ClampToTrackBar(binding, high), high) << bar;
    EXPECT_EQ(ClampToTrackBar(binding, high + 1), high) << bar;
  }
}

TEST(SettingsDialog, ValueLabels) {
  const std::tuple<const char*, int, const char*> cases[] = {
      {"trDymCoKtory", 0, "None"}, {"trDymCoKtory", 1, "x 1"},  {"trDymCoKtory", 3, "x 3"},
      {"trDymCoKtory", 10, "x 10"}, {"trJasnosc", 0, "0"},       {"trJasnosc", 10, "10"},
      {"trMaxWezy", 0, "0"},        {"trMaxRobakow", 1, "1"},    {"trMaxDlWezy", 300, "300"},
  };
  for (const auto& [bar, position, text] : cases) {
    EXPECT_EQ(ValueLabelText(Binding(bar), position), text) << bar << " at " << position;
  }
}

TEST(SettingsDialog, OpensWithStoredValuesLimitedToEachBar) {
  SetDefaultSettings();
  EXPECT_EQ(DialogValuesFromSettings(), SettingsDialogValues{});

  Jasnosc = -3;
  Kolizje = false;
  Swiatla = false;
  MaxWezy = 50;
  MaxRobakow = 0;
  MaxDlWezy = 5;
  DymCoKtory = 40;
  const SettingsDialogValues values = DialogValuesFromSettings();
  EXPECT_EQ(values, (SettingsDialogValues{0, false, false, 10, 1, 22, 10}));
  EXPECT_EQ(ValueLabelText(Binding("trMaxDlWezy"), values.MaxDlWezy), "22");
  EXPECT_EQ(ValueLabelText(Binding("trDymCoKtory"), values.DymCoKtory), "x 10");
}

using SettingsDialogSave = SettingsFolder;

TEST_F(SettingsDialogSave, WritesAllSevenInOrder) {
  SetDefaultSettings();
  MaxDlWezy = 5;  // stored by other means: the dialog shows 22 and Save stores 22
  SettingsDialogValues values = DialogValuesFromSettings();
  values.Kolizje = false;
  values.DymCoKtory = 0;

  RegFileRegistry registry(File);
  SaveSettings(registry, values);
  EXPECT_EQ(ReadSettingsFile(), KeyWith("\"Jasnosc\"=dword:00000001\n"
                                        "\"Kolizje\"=dword:00000000\n"
                                        "\"Swiatla\"=dword:00000001\n"
                                        "\"MaxWezy\"=dword:00000005\n"
                                        "\"MaxRobakow\"=dword:0000001e\n"
                                        "\"MaxDlWezy\"=dword:00000016\n"
                                        "\"DymCoKtory\"=dword:00000000\n"));
  EXPECT_EQ(MaxDlWezy, 22);
  EXPECT_FALSE(Kolizje);
  EXPECT_EQ(DymCoKtory, 0);
}

}  // namespace
