#pragma once
// Reading and writing the seven settings in the registry of the current user, key
// \Software\Quillmark\Benthorix, each a 4-byte DWORD named after its variable.

#include <stdexcept>

#include "settings/registry.h"
#include "settings/settings_dialog.h"

inline constexpr const char* SettingsKeyPath = "\\Software\\Quillmark\\Benthorix";

// A registry failure the user must hear about. what() is the exact text to show.
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sets the seven variables to their defaults, then to whatever the registry holds, creating the
// empty key when it is missing. A key that cannot be created or opened keeps the defaults.
// Throws RegistryError for a value of the wrong type or size. Two stored values that would break
// the world are mended into the dialog's range: DymCoKtory into 0..10 and a MaxDlWezy below 22
// to 22; everything else is used as stored.
void LoadSettings(Registry& registry);

// Copies the dialog's values into the variables, then writes all seven. A key that cannot be
// opened writes nothing, silently. Throws RegistryError when the key cannot be created or a
// value cannot be written; values before that one are already written.
void SaveSettings(Registry& registry, const SettingsDialogValues& values);
