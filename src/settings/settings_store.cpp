#include "settings/settings_store.h"

#include <array>
#include <cstdint>
#include <string>

#include "settings/settings.h"
#include "settings/settings_table.h"

namespace {

// Closes a key however the block is left.
class KeyCloser {
 public:
  KeyCloser(Registry& registry, RegKey key) : Reg(registry), Key(key) {}
  ~KeyCloser() { Reg.CloseKey(Key); }
  KeyCloser(const KeyCloser&) = delete;
  KeyCloser& operator=(const KeyCloser&) = delete;

 private:
  Registry& Reg;
  RegKey Key;
};

std::string Quote(const char* name) { return std::string("'") + name + "'"; }

// The setting's name in the words of the dialog's own labels, for the line that follows a
// registry text (which names the value as stored).
std::string EnglishNameOf(const char* stored) {
  const SettingRow* row = FindSetting(stored);
  return row ? row->EnglishName : stored;
}

// The registry's text, then on a line of its own what a user of a settings file needs to mend
// it: the file and the system's reason. The real registry adds nothing.
std::string Explained(const std::string& text, Registry& registry, const std::string& detail) {
  if (registry.Location().empty() && registry.LastFailure().empty()) return text;
  return text + "\n" + detail;
}

std::string WhereStored(Registry& registry) {
  const std::string location = registry.Location();
  return location.empty() ? "the settings file" : location;
}

std::string Because(Registry& registry, const std::string& otherwise) {
  const std::string reason = registry.LastFailure();
  return reason.empty() ? otherwise : reason;
}

[[noreturn]] void ThrowValueError(Registry& registry, const std::string& text, const char* name,
                                  const std::string& problem) {
  throw RegistryError(Explained(text, registry,
                                EnglishNameOf(name) + " (\"" + name + "\" in " +
                                    WhereStored(registry) + ") " + problem));
}

bool ValueExists(Registry& registry, RegKey key, const char* name) {
  RegType type = RegType::None;
  std::uint32_t size = 0;
  return registry.QueryValue(key, name, type, nullptr, size);
}

std::int32_t ReadDword(Registry& registry, RegKey key, const char* name) {
  std::array<std::uint8_t, 4> buffer{};
  std::uint32_t size = buffer.size();
  RegType type = RegType::None;
  if (!registry.QueryValue(key, name, type, buffer.data(), size)) {
    ThrowValueError(registry, "Failed to get data for " + Quote(name), name,
                    "cannot be read: " +
                        Because(registry, "it holds more than the 4 bytes of a number") + ".");
  }
  if (type != RegType::Dword) {
    ThrowValueError(registry, "Invalid data type for " + Quote(name), name,
                    std::string("is not a number: write it as \"") + name +
                        "\"=dword:00000001, or save it from the settings dialog.");
  }
  const std::uint32_t bits = buffer[0] | buffer[1] << 8 | buffer[2] << 16 |
                             static_cast<std::uint32_t>(buffer[3]) << 24;
  return static_cast<std::int32_t>(bits);
}

// A value the store holds in a form it cannot read keeps its default, and the user hears so.
std::string UnreadableNotice(Registry& registry, RegKey key, const SettingRow& row) {
  const std::string line = registry.UnreadableValue(key, row.Name);
  if (line.empty()) return {};
  return std::string(row.EnglishName) + " (\"" + row.Name + "\" in " + WhereStored(registry) +
         ") cannot be read from " + line + "; using its default, " +
         std::to_string(StoredNumber(row, Settings{})) + ".";
}

// Reads one setting, brought into its stored range; returns a notice when the store holds the
// value in a form it cannot read.
std::string ReadSetting(Registry& registry, RegKey key, const SettingRow& row) {
  if (!ValueExists(registry, key, row.Name)) return UnreadableNotice(registry, key, row);
  std::int32_t number = ReadDword(registry, key, row.Name);
  if (row.Stored) number = row.Stored->Nearest(number);
  SetFromStoredNumber(row, CurrentSettings, number);
  return {};
}

void AddLine(std::string& lines, const std::string& line) {
  if (line.empty()) return;
  if (!lines.empty()) lines += "\n";
  lines += line;
}

void WriteInteger(Registry& registry, RegKey key, const char* name, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  const std::array<std::uint8_t, 4> data = {
      static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
      static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  if (!registry.SetValue(key, name, RegType::Dword, data.data(), data.size())) {
    throw RegistryError(Explained("Failed to set data for " + Quote(name), registry,
                                  EnglishNameOf(name) + " could not be saved in " +
                                      WhereStored(registry) + ": " +
                                      Because(registry, "the write failed") + "."));
  }
}

}  // namespace

std::string LoadSettings(Registry& registry) {
  SetDefaultSettings();
  RegKey key = 0;
  const bool opened = registry.CreateKey(SettingsKeyPath, RegAccess::Full, key);
  const std::string problem = registry.ReadProblem();
  std::string notice = problem.empty() ? "" : problem + "; using the default settings.";
  if (!opened) return notice;
  KeyCloser closer(registry, key);
  for (const SettingRow& row : SettingRows) AddLine(notice, ReadSetting(registry, key, row));
  return notice;
}

void SaveSettings(Registry& registry, const Settings& values) {
  for (const SettingRow& row : SettingRows) {
    if (row.Dialog) SetFromStoredNumber(row, CurrentSettings, StoredNumber(row, values));
  }

  RegKey key = 0;
  if (registry.OpenKey(SettingsKeyPath, RegAccess::Read, key)) {
    registry.CloseKey(key);
  } else {
    if (!registry.CreateKey(SettingsKeyPath, RegAccess::Full, key)) {
      const std::string location = registry.Location();
      const std::string detail =
          (location.empty() ? "The settings cannot be saved: "
                            : "The settings file " + location + " cannot be written: ") +
          Because(registry, "the write failed") + ".";
      throw RegistryError(
          Explained(std::string("Failed to create key ") + SettingsKeyPath, registry, detail));
    }
    registry.CloseKey(key);
  }

  if (!registry.CreateKey(SettingsKeyPath, RegAccess::Full, key)) return;
  KeyCloser closer(registry, key);
  // A setting the dialog does not hold (Monitors) is left as it stands.
  for (const SettingRow& row : SettingRows) {
    if (row.Dialog) WriteInteger(registry, key, row.Name, StoredNumber(row, CurrentSettings));
  }
}
