/*
 * Supplies a toolkit view with the dialog's texts, control positions and starting values, without
 * drawing anything. Controls are tied to their texts by string id and to their settings by control
 * name, which is looked up in SettingRows. Positions are stored for the design DPI and scaled on
 * request. Starting values are a clamped copy of CurrentSettings, so preparing the dialog changes
 * no setting.
 */
#include "settings/settings_dialog.h"

const std::array<DialogString, 11> DialogStrings = {{
    {StrCaption, "Screensaver configuration"},
    {StrBrightness, "Brightness"},
    {StrCollisions, "Collisions between caterpillars"},
    {StrLights, "Lights"},
    {StrMaxCaterpillars, "Max caterpillars"},
    {StrMaxJellyfishes, "Max jellyfishes"},
    {StrMaxLength, "Max caterpillar length"},
    {StrBubbles, "Bubbles quantity"},
    {StrSave, "Save"},
    {StrCancel, "Cancel"},
    {StrNone, "None"},
}};

// Searches by id, so the order of the table does not matter. The TextId 0 of controls whose text
// comes from elsewhere matches no entry and gives an empty text.
std::string_view DialogText(int id) {
  for (const DialogString& entry : DialogStrings) {
    if (entry.Id == id) return entry.Text;
  }
  return {};
}

// From top to bottom, as laid out on the form.
const std::array<DialogControl, 20> DialogControls = {{
    {"LbStrJasnosc", ControlKind::Label, 8, 8, 49, 13, StrBrightness},
    {"LabJasnosc", ControlKind::ValueLabel, 332, 8, 28, 13, 0},
    {"trJasnosc", ControlKind::TrackBar, 3, 24, 361, 26, 0},
    {"chKolizje", ControlKind::CheckBox, 8, 56, 300, 17, StrCollisions},
    {"chSwiatla", ControlKind::CheckBox, 8, 80, 300, 17, StrLights},
    {"LbStrMaxWezy", ControlKind::Label, 11, 104, 61, 13, StrMaxCaterpillars},
    {"LabMaxWezy", ControlKind::ValueLabel, 335, 104, 28, 13, 0},
    {"trMaxWezy", ControlKind::TrackBar, 3, 120, 361, 26, 0},
    {"LbStrMaxDlWezy", ControlKind::Label, 10, 144, 103, 13, StrMaxLength},
    {"LabMaxDlWezy", ControlKind::ValueLabel, 334, 144, 28, 13, 0},
    {"trMaxDlWezy", ControlKind::TrackBar, 2, 160, 361, 26, 0},
    {"LbStrMaxRobakow", ControlKind::Label, 10, 185, 81, 13, StrMaxJellyfishes},
    {"LabMaxRobakow", ControlKind::ValueLabel, 334, 185, 28, 13, 0},
    {"trMaxRobakow", ControlKind::TrackBar, 2, 201, 361, 26, 0},
    {"LbStrCoKtoryDym", ControlKind::Label, 10, 232, 79, 13, StrBubbles},
    {"LabDymCoKtory", ControlKind::ValueLabel, 334, 232, 28, 13, 0},
    {"trDymCoKtory", ControlKind::TrackBar, 2, 248, 361, 26, 0},
    {"BtnZapisz", ControlKind::Button, 181, 281, 100, 21, StrSave},
    {"BtnAnuluj", ControlKind::Button, 289, 281, 75, 21, StrCancel},
    {"Label3", ControlKind::LinkLabel, 8, 309, 257, 13, 0},
}};

// The result points into the constant table and stays valid for the whole run.
const DialogControl* FindDialogControl(std::string_view name) {
  for (const DialogControl& control : DialogControls) {
    if (name == control.Name) return &control;
  }
  return nullptr;
}

int ScaleToDpi(int pixels, int dpi) {
  const long long scaled = static_cast<long long>(pixels) * dpi;
  // Adding half the divisor, with the sign of the value, rounds halves away from zero, since
  // integer division only truncates. At 120 dpi, 2 gives (240 + 48) / 96 = 3 and -2 gives -3. The
  // product is formed in long long so that it cannot overflow an int.
  return static_cast<int>((scaled + (scaled < 0 ? -DesignDpi : DesignDpi) / 2) / DesignDpi);
}

DialogRect ControlBounds(const DialogControl& control, int dpi) {
  return {ScaleToDpi(control.Left, dpi), ScaleToDpi(control.Top, dpi),
          ScaleToDpi(control.Width, dpi), ScaleToDpi(control.Height, dpi)};
}

bool SizesToText(ControlKind kind) {
  return kind == ControlKind::Label || kind == ControlKind::ValueLabel ||
         kind == ControlKind::LinkLabel;
}

DialogRect LabelBoundsForText(const DialogControl& control, int dpi, int textWidth,
                              int textHeight) {
  DialogRect bounds = ControlBounds(control, dpi);
  if (control.Kind == ControlKind::ValueLabel) {
    // The right edge of the designed box, measured from the design's own left and width so
    // that rounding cannot move it by a pixel from one text to the next.
    const int right = ScaleToDpi(control.Left + control.Width, dpi);
    // At 120 dpi LabMaxWezy has its right edge at 335 + 28 = 363, scaled to 454; a text 20 pixels
    // wide then starts at 434.
    bounds.Left = right - textWidth;
  }
  bounds.Width = textWidth;
  bounds.Height = textHeight;
  return bounds;
}

// The names must match those in DialogControls. The order is not that of the layout: trMaxRobakow
// comes before trMaxDlWezy, though it lies below it.
const std::array<const char*, 9> DialogTabOrder = {
    "BtnAnuluj", "trJasnosc",    "BtnZapisz",   "chKolizje",    "chSwiatla",
    "trMaxWezy", "trMaxRobakow", "trMaxDlWezy", "trDymCoKtory",
};

namespace {

std::vector<const SettingRow*> DialogSettingsOfKind(SettingKind kind) {
  std::vector<const SettingRow*> rows;
  for (const SettingRow& row : SettingRows) {
    // Rows without a Dialog part, such as a setting kept only in the store, are left out; the
    // functions below that take a row rely on that part being there.
    if (row.Dialog && row.Kind == kind) rows.push_back(&row);
  }
  return rows;
}

}  // namespace

const std::vector<const SettingRow*>& DialogTrackBars() {
  // Built on the first call and then shared, so callers may keep the reference.
  static const std::vector<const SettingRow*> rows = DialogSettingsOfKind(SettingKind::Number);
  return rows;
}

const std::vector<const SettingRow*>& DialogCheckBoxes() {
  static const std::vector<const SettingRow*> rows = DialogSettingsOfKind(SettingKind::Switch);
  return rows;
}

const SettingRow* SettingHeldBy(std::string_view control) {
  for (const SettingRow& row : SettingRows) {
    // The Dialog test must come first, as a row outside the dialog has no control name to compare.
    if (row.Dialog && control == row.Dialog->Control) return &row;
  }
  return nullptr;
}

SettingRange TrackBarRange(const DialogControl& bar) {
  const SettingRow* row = SettingHeldBy(bar.Name);
  // A control that holds no setting gets the empty range 0..0 rather than an error.
  return row ? row->Dialog->Range : SettingRange{0, 0};
}

// The setting must have a Dialog part, which holds for the rows from DialogTrackBars.
std::int32_t ClampToTrackBar(const SettingRow& setting, std::int32_t position) {
  return setting.Dialog->Range.Nearest(position);
}

std::string ValueLabelText(const SettingRow& setting, std::int32_t position) {
  // Without ShowsNoneAtZero a position of 0 reads "0"; with it, 0 reads "None" and 3 reads "x 3".
  if (!setting.Dialog->ShowsNoneAtZero) return std::to_string(position);
  if (position == 0) return std::string(DialogText(StrNone));
  return "x " + std::to_string(position);
}

Settings DialogValuesFromSettings() {
  Settings values = CurrentSettings;
  for (const SettingRow* row : DialogTrackBars()) {
    // Works on the copy, so a stored number outside its bar's range stays in CurrentSettings while
    // the dialog shows the nearest position. Check box settings and those outside the dialog are
    // passed on unchanged.
    SetFromStoredNumber(*row, values, ClampToTrackBar(*row, StoredNumber(*row, values)));
  }
  return values;
}
