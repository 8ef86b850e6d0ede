#pragma once
// One row for each setting: its stored name, its English name, the member of Settings that
// holds it, its kind, where the dialog holds it and the range it offers there, the range a
// stored value is kept within, and its option on XScreenSaver's command line. Loading and
// saving, the messages, the command line's overrides, XScreenSaver's options, the tools'
// Name=Value and the dialog all read their settings from here.
//
// A new setting: a member of Settings with its default, a row here, and, if the dialog holds
// it, its controls in the dialog's layout and tab order (settings_dialog.cpp, with its label's
// text in the string table there and in the Windows resources) and its control on XScreenSaver's
// page (packaging/benthorix.xml). The tests of the dialog's layout and of the page fail while
// one of them lacks a setting the table puts in the dialog.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "settings/settings.h"

enum class SettingKind {
  Number,  // a whole number: a track bar in the dialog, -name N on the command line
  Switch,  // on or off: stored as 1 or 0, any number but 0 reading as on; a check box in the
           // dialog, -name and -no-name on the command line
  Choice,  // one of a few named numbers; any other stored number reads as the default
};

struct SettingRange {
  std::int32_t Least, Most;

  constexpr bool Holds(std::int64_t number) const { return number >= Least && number <= Most; }
  // The number brought to the nearest end of the range.
  constexpr std::int32_t Nearest(std::int32_t number) const {
    return number < Least ? Least : number > Most ? Most : number;
  }
};

struct SettingChoice {
  const char* Name;  // on the command line
  std::int32_t Number;  // as stored
};

// Where the dialog holds a setting.
struct SettingInDialog {
  const char* Control;     // its track bar or check box (the dialog's layout)
  const char* ValueLabel;  // a track bar's label showing its position; nullptr for a check box
  SettingRange Range;      // a track bar's range; a check box's is 0..1
  bool ShowsNoneAtZero = false;  // the label reads "None" at 0, else "x N" (the bubbles)
};

// XScreenSaver's option for a setting, and its words in -help.
struct SettingOption {
  const char* Name;     // without its dash; a Switch has "no-" and this as its other option
  const char* Meaning;  // a Number's is followed by its range; \n starts an indented line
  const char* OffMeaning = nullptr;  // a Switch's -no- option
};

// The member of Settings that holds a setting: a whole number, a Boolean or an enumeration
// numbered as stored. A setting of a new enumeration adds its member pointer type here.
using SettingMember = std::variant<std::int32_t Settings::*, bool Settings::*,
                                   MonitorsSetting Settings::*>;

struct SettingRow {
  const char* Name;         // the registry value's name, and the Name of the tools' Name=Value
  const char* EnglishName;  // in messages, in the words of the dialog's labels
  SettingMember Member;
  SettingKind Kind;
  std::optional<SettingInDialog> Dialog;  // none: not in the dialog (nor on XScreenSaver's page)
  // A Number's stored value is brought to the nearest end of this range on loading, so that a
  // typing mistake cannot break or fill the world; none: used as stored.
  std::optional<SettingRange> Stored;
  SettingOption Option;
  std::span<const SettingChoice> Choices = {};  // a Choice's names
};

// The caterpillar lengths a stored MaxDlWezy is kept within. 21 is the least that gives a
// length at all (always 20 segments). 1000 lets a hand-edited file ask for caterpillars more
// than three times the dialog's longest (300), while ten of them stay a few thousand segments
// (under a megabyte, and a tick of well under a millisecond) instead of the millions a stored
// 2147483647 would ask for.
inline constexpr std::int32_t ShortestLoadedMaxDlWezy = 21;
inline constexpr std::int32_t LongestLoadedMaxDlWezy = 1000;

// The most caterpillars and jellyfish a stored value may ask for. Creatures are born now and then
// for as long as there are fewer than asked, and a jellyfish leaves only when it is eaten: a
// stored million would fill the machine all night. With caterpillars up to 1000 segments long
// (above), 20 of them made a frame cost six times the dialog's busiest sea, and up to nineteen
// times in a crowded view; 10, the dialog's own most, keeps it under twice. Jellyfish are small:
// three times the dialog's most (300) cost no more than its 100 (build/frame_cost).
inline constexpr std::int32_t MostLoadedMaxWezy = 10;
inline constexpr std::int32_t MostLoadedMaxRobakow = 300;

inline constexpr SettingChoice MonitorsChoices[] = {
    {"each", static_cast<std::int32_t>(MonitorsSetting::Each)},
    {"span", static_cast<std::int32_t>(MonitorsSetting::Span)},
};

// In the order they are read and written. The stored ranges: brightness multiplies the dark
// tints and beyond 10 washes the water out; the bubble rule makes one particle in
// 11 - DymCoKtory requests, so it needs 0..10 (a negative one means none, one above 10 every
// request); a caterpillar gets 20 + Random(MaxDlWezy - 20) segments, so the length needs at
// least 21 to draw from, and a huge one would build caterpillars of millions of segments; the
// world makes creatures while there are fewer than asked, so a huge count grows the world, and
// the cost of every tick and frame, without end (a negative count asks for none).
inline constexpr auto SettingRows = std::to_array<SettingRow>({
    {"Jasnosc", "Brightness", &Settings::Jasnosc, SettingKind::Number,
     SettingInDialog{"trJasnosc", "LabJasnosc", {0, 10}}, SettingRange{0, 10},
     {"brightness", "brightness of the dark water,"}},
    {"Kolizje", "Collisions", &Settings::Kolizje, SettingKind::Switch,
     SettingInDialog{"chKolizje", nullptr, {0, 1}}, std::nullopt,
     {"collisions", "caterpillars push each other apart", "caterpillars swim through each other"}},
    {"Swiatla", "Lights", &Settings::Swiatla, SettingKind::Switch,
     SettingInDialog{"chSwiatla", nullptr, {0, 1}}, std::nullopt,
     {"lights", "the light shafts come and go", "the light shafts stand still"}},
    {"MaxWezy", "Most caterpillars", &Settings::MaxWezy, SettingKind::Number,
     SettingInDialog{"trMaxWezy", "LabMaxWezy", {0, 10}}, SettingRange{0, MostLoadedMaxWezy},
     {"caterpillars", "most caterpillars at once,"}},
    {"MaxRobakow", "Most jellyfish", &Settings::MaxRobakow, SettingKind::Number,
     SettingInDialog{"trMaxRobakow", "LabMaxRobakow", {1, 100}},
     SettingRange{0, MostLoadedMaxRobakow}, {"jellyfish", "most jellyfish at once,"}},
    {"MaxDlWezy", "Caterpillar length", &Settings::MaxDlWezy, SettingKind::Number,
     SettingInDialog{"trMaxDlWezy", "LabMaxDlWezy", {22, 300}},
     SettingRange{ShortestLoadedMaxDlWezy, LongestLoadedMaxDlWezy},
     {"length", "longest caterpillar, in segments,"}},
    {"DymCoKtory", "Bubbles", &Settings::DymCoKtory, SettingKind::Number,
     SettingInDialog{"trDymCoKtory", "LabDymCoKtory", {0, 10}, true}, SettingRange{0, 10},
     {"bubbles", "bubble quantity (0: none),"}},
    {"Monitors", "Monitors", &Settings::Monitors, SettingKind::Choice, std::nullopt, std::nullopt,
     {"monitors",
      "full screen (/S) on several monitors: each its own\n"
      "view (each), or one view across them all (span)"},
     MonitorsChoices},
});

// The row of a stored name, exactly as spelled in the table; nullptr for another name.
const SettingRow* FindSetting(std::string_view name);

// The setting's value as it is stored: a Boolean as 1 or 0, an enumeration as its number.
std::int32_t StoredNumber(const SettingRow& row, const Settings& settings);
// Sets the setting from its stored number: a Switch is on for any number but 0, a Choice takes
// its default for a number none of its choices has.
void SetFromStoredNumber(const SettingRow& row, Settings& settings, std::int32_t number);

// The numbers the tools' Name=Value takes: a Number's stored range (else the dialog's), 0..1 for
// a Switch.
SettingRange StoredNumbers(const SettingRow& row);

// The stored names of the settings the dialog holds, as "A, B, C".
std::string DialogSettingNames();
