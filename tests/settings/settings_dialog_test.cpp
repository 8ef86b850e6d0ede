/*
 * Checks the settings dialog without opening a window, through the tables and functions that
 * describe it: texts, control positions at several DPIs, track bar ranges and value labels.
 * Controls, settings and tab order refer to each other by control name, so several tests walk one
 * table and look its names up in another. The last tests follow the values themselves:
 * CurrentSettings is limited to the bars' ranges, edited as a separate Settings, then saved to a
 * file in a test folder. CurrentSettings is shared by the tests, so those that use it set it
 * first.
 */
#include "settings/settings_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "settings/settings_store.h"
#include "settings_folder.h"

namespace {

// Throws on an unknown name instead of handing back null, so a misspelt bar in a test's table
// fails with that name and nothing dereferences a null pointer.
const SettingRow& Binding(std::string_view bar) {
  const SettingRow* setting = SettingHeldBy(bar);
  if (!setting) throw std::logic_error("no track bar " + std::string(bar));
  return *setting;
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
  // The ids just outside the table, on either side, give an empty text rather than a neighbour's.
  EXPECT_EQ(DialogText(65330), "");
  EXPECT_EQ(DialogText(65342), "");
}

TEST(SettingsDialog, LayoutGrowsWithTheScreensDpi) {
  struct Case {
    const char* Control;
    int Dpi;
    DialogRect Expected;
  };
  // Sizes scale by Dpi / 96 and halves go up: at 144 the label's 49 by 13 becomes 73.5 by 19.5,
  // expected as 74 by 20.
  const Case cases[] = {
      {"LbStrJasnosc", 96, {8, 8, 49, 13}},     {"LbStrJasnosc", 144, {12, 12, 74, 20}},
      {"LbStrJasnosc", 192, {16, 16, 98, 26}},  {"trJasnosc", 120, {4, 30, 451, 33}},
      {"BtnAnuluj", 144, {434, 422, 113, 32}},  {"trMaxDlWezy", 144, {3, 240, 542, 39}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ControlBounds(*FindDialogControl(c.Control), c.Dpi), c.Expected)
        << c.Control << " at " << c.Dpi;
  EXPECT_EQ(ScaleToDpi(DialogClientWidth, 144), 554);
  EXPECT_EQ(ScaleToDpi(DialogClientHeight, 144), 488);
  EXPECT_EQ(ScaleToDpi(DialogFontHeight, 144), 17);
}

TEST(SettingsDialog, LabelsFitTheirTextAndValueLabelsKeepTheirRightEdge) {
  for (const DialogControl& control : DialogControls) {
    const bool label = control.Kind == ControlKind::Label ||
                       control.Kind == ControlKind::ValueLabel ||
                       control.Kind == ControlKind::LinkLabel;
    EXPECT_EQ(SizesToText(control.Kind), label) << control.Name;
  }
  for (int dpi : {96, 144, 192}) {
    const DialogControl& name = *FindDialogControl("LbStrMaxDlWezy");
    // An ordinary label keeps its scaled left and top and takes the text's size as given; the
    // measured 300 by 40 is already in pixels and is not scaled again.
    EXPECT_EQ(LabelBoundsForText(name, dpi, 300, 40),
              (DialogRect{ScaleToDpi(10, dpi), ScaleToDpi(144, dpi), 300, 40}));
    // Whatever the text's width, the right edge stays where the layout put it.
    const DialogControl& value = *FindDialogControl("LabMaxDlWezy");
    // The layout gives this label left 334 and width 28, so its right edge is 362 at 96 dpi and
    // 543 at 144. There a text 20 wide starts at 523 and one 80 wide at 463: a wider text must
    // grow to the left.
    for (int width : {1, 20, 29, 45, 80}) {
      const DialogRect bounds = LabelBoundsForText(value, dpi, width, 15);
      EXPECT_EQ(bounds.Left + bounds.Width, ScaleToDpi(334 + 28, dpi)) << dpi << " " << width;
      EXPECT_EQ(bounds.Width, width);
      EXPECT_EQ(bounds.Top, ScaleToDpi(144, dpi));
    }
  }
}

TEST(SettingsDialog, TablesAgreeWithEachOther) {
  std::set<std::string_view> names;
  for (const DialogControl& control : DialogControls) {
    // insert reports false for a name already in the set. Names have to be unique because a lookup
    // by name returns a single control.
    EXPECT_TRUE(names.insert(control.Name).second) << control.Name;
    EXPECT_LE(control.Left + control.Width, DialogClientWidth) << control.Name;
    EXPECT_LE(control.Top + control.Height, DialogClientHeight) << control.Name;
    // A TextId of 0 marks a control with no text in the string table.
    if (control.TextId != 0) {
      EXPECT_NE(DialogText(control.TextId), "") << control.Name;
    }
  }
  for (const char* name : DialogTabOrder) EXPECT_NE(FindDialogControl(name), nullptr) << name;
  EXPECT_STREQ(DialogTabOrder[0], CancelButton);
}

// Every setting the table puts in the dialog has its controls in the layout, of the kind its
// setting needs, and in the tab order; every track bar and check box of the layout holds one.
TEST(SettingsDialog, LayoutHoldsEverySettingOfTheTable) {
  // Compares the characters, not the pointers: equal names in two tables need not share an
  // address.
  const auto inTabOrder = [](const char* name) {
    return std::any_of(DialogTabOrder.begin(), DialogTabOrder.end(),
                       [name](const char* entry) { return std::string_view(entry) == name; });
  };
  for (const SettingRow& setting : SettingRows) {
    if (!setting.Dialog) continue;
    SCOPED_TRACE(setting.Name);
    const bool bar = setting.Kind == SettingKind::Number;
    const DialogControl* control = FindDialogControl(setting.Dialog->Control);
    // ASSERT rather than EXPECT, since the next line reads through the pointer. A failure here
    // ends the whole test, so the settings after it go unchecked.
    ASSERT_NE(control, nullptr) << setting.Dialog->Control << " is not in the layout";
    EXPECT_EQ(control->Kind, bar ? ControlKind::TrackBar : ControlKind::CheckBox);
    EXPECT_TRUE(inTabOrder(setting.Dialog->Control));
    if (bar) {
      ASSERT_NE(setting.Dialog->ValueLabel, nullptr);
      const DialogControl* label = FindDialogControl(setting.Dialog->ValueLabel);
      ASSERT_NE(label, nullptr) << setting.Dialog->ValueLabel << " is not in the layout";
      EXPECT_EQ(label->Kind, ControlKind::ValueLabel);
    } else {
      EXPECT_NE(control->TextId, 0) << "a check box says what it holds";
    }
  }
  // The other direction: a bar or box that no setting names would show in the dialog without
  // holding anything.
  for (const DialogControl& control : DialogControls) {
    if (control.Kind == ControlKind::TrackBar || control.Kind == ControlKind::CheckBox) {
      EXPECT_NE(SettingHeldBy(control.Name), nullptr) << control.Name << " holds no setting";
    }
  }
}

TEST(SettingsDialog, TrackBarRanges) {
  const std::tuple<const char*, int, int> ranges[] = {
      {"trJasnosc", 0, 10},      {"trMaxWezy", 0, 10},     {"trMaxRobakow", 1, 100},
      {"trMaxDlWezy", 22, 300}, {"trDymCoKtory", 0, 10},
  };
  // Both ends and the value just past each: for trMaxDlWezy, 21 becomes 22 and 301 becomes 300,
  // while 22 and 300 stay.
  for (const auto& [bar, low, high] : ranges) {
    const SettingRow& binding = Binding(bar);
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
  EXPECT_EQ(DialogValuesFromSettings(), Settings{});

  // In the struct's order: -3 rises to 0, MaxWezy 50 drops to 10, MaxRobakow 0 rises to 1,
  // MaxDlWezy 5 rises to 22 and DymCoKtory 40 drops to 10. Monitors has no bar and passes through
  // unchanged.
  CurrentSettings = {-3, false, false, 50, 0, 5, 40, MonitorsSetting::Span};
  const Settings values = DialogValuesFromSettings();
  EXPECT_EQ(values, (Settings{0, false, false, 10, 1, 22, 10, MonitorsSetting::Span}));
  EXPECT_EQ(ValueLabelText(Binding("trMaxDlWezy"), values.MaxDlWezy), "22");
  EXPECT_EQ(ValueLabelText(Binding("trDymCoKtory"), values.DymCoKtory), "x 10");
}

using SettingsDialogSave = SettingsFolder;

TEST_F(SettingsDialogSave, WritesAllSevenInOrder) {
  SetDefaultSettings();
  CurrentSettings.MaxDlWezy = 5;  // stored by other means: the dialog shows 22 and Save stores 22
  Settings values = DialogValuesFromSettings();
  values.Kolizje = false;
  values.DymCoKtory = 0;

  RegFileRegistry registry(File);
  SaveSettings(registry, values);
  // The whole file is compared, so order and format count too. The numbers are hexadecimal: 1e is
  // 30 and 16 is 22. Monitors is not written, as the dialog does not hold it.
  EXPECT_EQ(ReadSettingsFile(), KeyWith("\"Jasnosc\"=dword:00000001\n"
                                        "\"Kolizje\"=dword:00000000\n"
                                        "\"Swiatla\"=dword:00000001\n"
                                        "\"MaxWezy\"=dword:00000005\n"
                                        "\"MaxRobakow\"=dword:0000001e\n"
                                        "\"MaxDlWezy\"=dword:00000016\n"
                                        "\"DymCoKtory\"=dword:00000000\n"));
  // Saving also puts the values into CurrentSettings, so no reload is needed for them to apply.
  EXPECT_EQ(CurrentSettings.MaxDlWezy, 22);
  EXPECT_FALSE(CurrentSettings.Kolizje);
  EXPECT_EQ(CurrentSettings.DymCoKtory, 0);
}

}  // namespace
