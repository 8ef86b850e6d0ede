#pragma once
// Reading and writing the seven settings in the registry of the current user, key
// \Software\Quillmark\Benthorix, each a 4-byte DWORD named after its variable.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "settings/registry.h"
#include "settings/settings_dialog.h"

inline constexpr const char* SettingsKeyPath = "\\Software\\Quillmark\\Benthorix";

// A registry failure the user must hear about. what() is the exact text to show.
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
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

// Sets the seven variables to their defaults, then to whatever the registry holds, creating the
// empty key when it is missing. A key that cannot be created or opened keeps the defaults.
// Returns one sentence when the store could not be read as it stands and defaults stand in for
// it (a settings file that is unreadable, empty or not a registry export), else nothing.
// A RegistryError's text is the registry's own words, followed, where the registry can say more
// (a settings file), by a line with the setting's English name, the file and the reason.
// Throws RegistryError for a value of the wrong type or size. The stored values that size the
// world are brought into their ranges: DymCoKtory into 0..10, MaxDlWezy into 21..1000, MaxWezy
// into 0..MostLoadedMaxWezy and MaxRobakow into 0..MostLoadedMaxRobakow (above); everything else,
// every value the dialog can store included, is used as stored.
std::string LoadSettings(Registry& registry);

// Copies the dialog's values into the variables, then writes all seven. A key that cannot be
// opened writes nothing, silently. Throws RegistryError when the key cannot be created or a
// value cannot be written; values before that one are already written.
void SaveSettings(Registry& registry, const SettingsDialogValues& values);
