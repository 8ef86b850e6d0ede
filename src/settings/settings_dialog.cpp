/*
 * Ties the dialog together by control name: the layout, tab order and binding tables use the same
 * strings, and FindDialogControl() resolves them. DialogValuesFromSettings() copies the global
 * settings and limits each bar's value through ClampToTrackBar(), which takes the range from the
 * layout table. ValueLabelText() words a position for its label, and the geometry functions turn
 * designed pixels into screen pixels. Nothing here writes the settings.
 */
#include "settings/settings_dialog.h"

#include <algorithm>

#include "settings/settings.h"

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

// The view refers to a string literal, so it stays valid for the whole run.
std::string_view DialogText(int id) {
  for (const DialogString& entry : DialogStrings) {
    if (entry.Id == id) return entry.Text;
  }
  return {};
}

// From top to bottom, as laid out on the form.
const std::array<DialogControl, 20> DialogControls = {{
    {"LbStrJasnosc", ControlKind::Label, 8, 8, 49, 13, StrBrightness, 0, 0},
    {"LabJasnosc", ControlKind::ValueLabel, 332, 8, 28, 13, 0, 0, 0},
    {"trJasnosc", ControlKind::TrackBar, 3, 24, 361, 26, 0, 0, 10},
    {"chKolizje", ControlKind::CheckBox, 8, 56, 300, 17, StrCollisions, 0, 0},
    {"chSwiatla", ControlKind::CheckBox, 8, 80, 300, 17, StrLights, 0, 0},
    {"LbStrMaxWezy", ControlKind::Label, 11, 104, 61, 13, StrMaxCaterpillars, 0, 0},
    {"LabMaxWezy", ControlKind::ValueLabel, 335, 104, 28, 13, 0, 0, 0},
    {"trMaxWezy", ControlKind::TrackBar, 3, 120, 361, 26, 0, 0, 10},
    {"LbStrMaxDlWezy", ControlKind::Label, 10, 144, 103, 13, StrMaxLength, 0, 0},
    {"LabMaxDlWezy", ControlKind::ValueLabel, 334, 144, 28, 13, 0, 0, 0},
    {"trMaxDlWezy", ControlKind::TrackBar, 2, 160, 361, 26, 0, 22, 300},
    {"LbStrMaxRobakow", ControlKind::Label, 10, 185, 81, 13, StrMaxJellyfishes, 0, 0},
    {"LabMaxRobakow", ControlKind::ValueLabel, 334, 185, 28, 13, 0, 0, 0},
    {"trMaxRobakow", ControlKind::TrackBar, 2, 201, 361, 26, 0, 1, 100},
    {"LbStrCoKtoryDym", ControlKind::Label, 10, 232, 79, 13, StrBubbles, 0, 0},
    {"LabDymCoKtory", ControlKind::ValueLabel, 334, 232, 28, 13, 0, 0, 0},
    {"trDymCoKtory", ControlKind::TrackBar, 2, 248, 361, 26, 0, 0, 10},
    {"BtnZapisz", ControlKind::Button, 181, 281, 100, 21, StrSave, 0, 0},
    {"BtnAnuluj", ControlKind::Button, 289, 281, 75, 21, StrCancel, 0, 0},
    {"Label3", ControlKind::LinkLabel, 8, 309, 257, 13, 0, 0, 0},
}};

const DialogControl* FindDialogControl(std::string_view name) {
  for (const DialogControl& control : DialogControls) {
    // Compares characters, not addresses, because name is a string_view. The pointer returned
    // leads into the constant table, so it stays valid and the caller must not free it.
    if (name == control.Name) return &control;
  }
  return nullptr;
}

int ScaleToDpi(int pixels, int dpi) {
  // Widened before multiplying so that the product cannot overflow an int. Adding half of
  // DesignDpi, with the sign of the value, makes the truncating division round halves away from
  // zero: 3 pixels at 144 dpi give (432 + 48) / 96 = 5, and -3 gives -5.
  const long long scaled = static_cast<long long>(pixels) * dpi;
  return static_cast<int>((scaled + (scaled < 0 ? -DesignDpi : DesignDpi) / 2) / DesignDpi);
}

DialogRect ControlBounds(const DialogControl& control, int dpi) {
  // The four numbers are rounded separately, so Left + Width can miss the scaled right edge by a
  // pixel. At 144 dpi trJasnosc gets Left 5 and Width 542, ending at 547, while its designed edge
  // of 364 scales to 546.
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
    // At 120 dpi LabJasnosc has its right edge at 360 * 120 / 96 = 450, so a text 20 pixels wide
    // starts at 430 and one 30 wide at 420.
    bounds.Left = right - textWidth;
  }
  // The text size is taken as measured on the target screen and must not be scaled again.
  bounds.Width = textWidth;
  bounds.Height = textHeight;
  return bounds;
}

// Holds the buttons, track bars and check boxes but no labels or link. The order is not that of
// the layout: trMaxRobakow comes before trMaxDlWezy, which stands above it on the form.
const std::array<const char*, 9> DialogTabOrder = {
    "BtnAnuluj", "trJasnosc",    "BtnZapisz",   "chKolizje",    "chSwiatla",
    "trMaxWezy", "trMaxRobakow", "trMaxDlWezy", "trDymCoKtory",
};

const std::array<TrackBarBinding, 5> TrackBarBindings = {{
    {"trJasnosc", "LabJasnosc", &SettingsDialogValues::Jasnosc, false},
    {"trMaxWezy", "LabMaxWezy", &SettingsDialogValues::MaxWezy, false},
    {"trMaxRobakow", "LabMaxRobakow", &SettingsDialogValues::MaxRobakow, false},
    {"trMaxDlWezy", "LabMaxDlWezy", &SettingsDialogValues::MaxDlWezy, false},
    {"trDymCoKtory", "LabDymCoKtory", &SettingsDialogValues::DymCoKtory, true},
}};

const std::array<CheckBoxBinding, 2> CheckBoxBindings = {{
    {"chKolizje", &SettingsDialogValues::Kolizje},
    {"chSwiatla", &SettingsDialogValues::Swiatla},
}};

std::int32_t ClampToTrackBar(const TrackBarBinding& binding, std::int32_t position) {
  const DialogControl* bar = FindDialogControl(binding.Bar);
  // Bar must name an entry of DialogControls, as all five bindings do, since the pointer is used
  // directly. std::clamp also needs Min to be no greater than Max.
  return std::clamp(position, bar->Min, bar->Max);
}

std::string ValueLabelText(const TrackBarBinding& binding, std::int32_t position) {
  if (!binding.ShowsNoneAtZero) return std::to_string(position);
  if (position == 0) return std::string(DialogText(StrNone));
  return "x " + std::to_string(position);
}

SettingsDialogValues DialogValuesFromSettings() {
  SettingsDialogValues values;
  values.Jasnosc = Jasnosc;
  values.Kolizje = Kolizje;
  values.Swiatla = Swiatla;
  values.MaxWezy = MaxWezy;
  values.MaxRobakow = MaxRobakow;
  values.MaxDlWezy = MaxDlWezy;
  values.DymCoKtory = DymCoKtory;
  // Loading admits more than the bars can show: a MaxDlWezy of 1000 appears as 300 and a
  // MaxRobakow of 300 as 100. Only the copy is limited here, but a Save then stores the smaller
  // numbers.
  for (const TrackBarBinding& binding : TrackBarBindings) {
    values.*binding.Position = ClampToTrackBar(binding, values.*binding.Position);
  }
  return values;
}
