#pragma once
// Reading and writing the settings in the registry of the current user, key
// \Software\Quillmark\Benthorix, each a 4-byte DWORD named after its member (settings_table.h).

#include <cstdint>
#include <stdexcept>
#include <string>

#include "settings/registry.h"
#include "settings/settings.h"

inline constexpr const char* SettingsKeyPath = "\\Software\\Quillmark\\Benthorix";

// A registry failure the user must hear about. what() is the exact text to show.
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sets CurrentSettings to the defaults, then to whatever the registry holds, in the table's
// order, creating the empty key when it is missing. A key that cannot be created or opened keeps
// the defaults.
// Returns what the user should hear, one line for each thing, else nothing: one sentence when
// the store could not be read as it stands and defaults stand in for it (a settings file that
// is unreadable, empty, too large or not a registry export), and one for each value the store
// holds in a form it cannot read (a hand-edited "Jasnosc"=dword:zz), which keeps its default.
// A RegistryError's text is the registry's own words, followed, where the registry can say more
// (a settings file), by a line with the setting's English name, the file and the reason.
// Throws RegistryError for a value of the wrong type or size. A stored number is brought to the
// nearest end of its row's stored range (settings_table.h); every value within them, every value
// the dialog can store included, is used as stored.
std::string LoadSettings(Registry& registry);

// Copies the values of the settings the dialog holds into CurrentSettings, then writes them all
// (the others stay as stored). A key that cannot be opened writes nothing, silently. Throws
// RegistryError when the key cannot be created or a value cannot be written; values before
// that one are already written.
void SaveSettings(Registry& registry, const Settings& values);
