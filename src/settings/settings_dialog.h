#pragma once
// The settings dialog apart from any widget toolkit: its string table, its layout, the value
// labels' texts, and the values it starts with. Which control holds which setting, and a track
// bar's range, are the settings table's (settings_table.h). A toolkit view (FLTK, or a Win32
// dialog) builds its widgets from these tables, fills them from DialogValuesFromSettings(), and
// hands the Settings its controls hold to SaveSettings().

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/homepage.h"
#include "settings/settings.h"
#include "settings/settings_table.h"

// ---- String table ----

inline constexpr int StrCaption = 65331;
inline constexpr int StrBrightness = 65332;
inline constexpr int StrCollisions = 65333;
inline constexpr int StrLights = 65334;
inline constexpr int StrMaxCaterpillars = 65335;
inline constexpr int StrMaxJellyfishes = 65336;
inline constexpr int StrMaxLength = 65337;
inline constexpr int StrBubbles = 65338;
inline constexpr int StrSave = 65339;
inline constexpr int StrCancel = 65340;
inline constexpr int StrNone = 65341;

struct DialogString {
  int Id;
  const char* Text;
};
extern const std::array<DialogString, 11> DialogStrings;

// The text of a string id; empty for an unknown id.
std::string_view DialogText(int id);

// ---- Form and layout ----

inline constexpr int DialogClientWidth = 369;   // pixels, fixed
inline constexpr int DialogClientHeight = 325;  // pixels, fixed
inline constexpr const char* DialogFontName = "Verdana";
inline constexpr int DialogFontHeight = 11;  // character height in pixels; white on black
inline constexpr std::uint8_t LinkColourRed = 0, LinkColourGreen = 140, LinkColourBlue = 255;

inline constexpr int TrackBarLineStep = 1;   // arrow keys
inline constexpr int TrackBarPageStep = 2;   // page keys
inline constexpr int TrackBarThumbLength = 18;  // pixels; no tick marks, no pointer

// The credit line under the buttons and the address a click on it opens.
inline constexpr const char* CreditText = "Benthorix by Quillmark";
inline constexpr const char* CreditAddress = ProjectHomepage;

enum class ControlKind {
  Label,       // static text, left-aligned
  ValueLabel,  // a track bar's value, right-aligned
  TrackBar,    // horizontal
  CheckBox,
  Button,
  LinkLabel,   // underlined, link colour, hand cursor, opens CreditAddress
};

struct DialogControl {
  const char* Name;
  ControlKind Kind;
  int Left, Top, Width, Height;  // client pixels
  int TextId;                    // string id of its text; 0 when the text comes from elsewhere
};
extern const std::array<DialogControl, 20> DialogControls;

// nullptr for an unknown name.
const DialogControl* FindDialogControl(std::string_view name);

// ---- Layout on a screen of any DPI ----

// The layout above is in pixels of a screen of this many dots per inch; on a denser screen
// every position, size and the font grow in proportion.
inline constexpr int DesignDpi = 96;

struct DialogRect {
  int Left, Top, Width, Height;

  bool operator==(const DialogRect&) const = default;
};

// A length of the layout on a screen of `dpi`, rounded to the nearest pixel.
int ScaleToDpi(int pixels, int dpi);

// The control's designed place and size on a screen of `dpi`.
DialogRect ControlBounds(const DialogControl& control, int dpi);

// Labels size themselves to their text, which is longer at run time than the space the layout
// gives some of them: a left-aligned label keeps its left edge, a right-aligned value label its
// right edge, so that the value labels stay aligned however long their text grows.
bool SizesToText(ControlKind kind);
DialogRect LabelBoundsForText(const DialogControl& control, int dpi, int textWidth,
                              int textHeight);

inline constexpr const char* DefaultButton = "BtnZapisz";  // Enter, unless a button has focus
inline constexpr const char* CancelButton = "BtnAnuluj";   // Esc

// Focus moves through these with Tab; the first has the focus when the dialog opens, so Enter
// right away cancels rather than saves.
extern const std::array<const char*, 9> DialogTabOrder;

// ---- Values ----

// The settings the dialog holds on track bars, in the table's order (the order in which the
// dialog labels them when it opens), and those it holds on check boxes.
const std::vector<const SettingRow*>& DialogTrackBars();
const std::vector<const SettingRow*>& DialogCheckBoxes();

// The setting a track bar or check box of the layout holds; nullptr for any other control.
const SettingRow* SettingHeldBy(std::string_view control);

// A track bar's range: that of the setting it holds.
SettingRange TrackBarRange(const DialogControl& bar);

// A position limited to the bar's range, as a track bar limits it.
std::int32_t ClampToTrackBar(const SettingRow& setting, std::int32_t position);

// The label text for a bar's position: the number in decimal, or for the bubble bar "None" at 0
// and "x N" above.
std::string ValueLabelText(const SettingRow& setting, std::int32_t position);

// What the controls show when the dialog opens: the current settings, each bar's position
// limited to its range.
Settings DialogValuesFromSettings();
