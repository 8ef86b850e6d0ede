#include "settings/settings_store.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/settings.h"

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

// The settings' names in the words of the dialog's own labels, for the line that follows a
// registry text (which names the value as stored).
struct EnglishName {
  const char* Stored;
  const char* English;
};
constexpr EnglishName EnglishNames[] = {
    {"Jasnosc", "Brightness"},       {"Kolizje", "Collisions"},
    {"Swiatla", "Lights"},           {"MaxWezy", "Most caterpillars"},
    {"MaxRobakow", "Most jellyfish"}, {"MaxDlWezy", "Caterpillar length"},
    {"DymCoKtory", "Bubbles"},       {"Monitors", "Monitors"},
    {"FullResolution", "Full resolution"},
};

std::string EnglishNameOf(const char* stored) {
  for (const EnglishName& name : EnglishNames) {
    if (std::string_view(name.Stored) == stored) return name.English;
  }
  return stored;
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

void ReadInteger(Registry& registry, RegKey key, const char* name, std::int32_t& variable) {
  if (ValueExists(registry, key, name)) variable = ReadDword(registry, key, name);
}

void ReadBoolean(Registry& registry, RegKey key, const char* name, bool& variable) {
  if (ValueExists(registry, key, name)) variable = ReadDword(registry, key, name) != 0;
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

// Values stored by other means than the dialog are used as stored, except those the world
// cannot live with. The bubble quantity makes one particle in 11 - DymCoKtory requests, so it
// needs 0..10: a negative one means no bubbles, one above 10 every request. A caterpillar gets
// 20 + Random(MaxDlWezy - 20) segments, so the length bound needs at least 21 to draw from, and
// a huge one would build caterpillars of millions of segments.
// The counts of creatures are bounded too: the world makes more while there are fewer than
// asked, so a huge count grows the world, and the cost of every tick and frame, without end. A
// negative count asks for none.
void MendLoadedSettings() {
  DymCoKtory = std::clamp(DymCoKtory, 0, 10);
  MaxDlWezy = std::clamp(MaxDlWezy, ShortestLoadedMaxDlWezy, LongestLoadedMaxDlWezy);
  MaxWezy = std::clamp(MaxWezy, 0, MostLoadedMaxWezy);
  MaxRobakow = std::clamp(MaxRobakow, 0, MostLoadedMaxRobakow);
}

// Only the two arrangements there are; any other number is the default.
void ReadMonitors(Registry& registry, RegKey key) {
  std::int32_t stored = 0;
  ReadInteger(registry, key, "Monitors", stored);
  Monitors = stored == 1 ? MonitorsSetting::Span : MonitorsSetting::Each;
}

}  // namespace

std::string LoadSettings(Registry& registry) {
  SetDefaultSettings();
  RegKey key = 0;
  const bool opened = registry.CreateKey(SettingsKeyPath, RegAccess::Full, key);
  const std::string problem = registry.ReadProblem();
  const std::string notice = problem.empty() ? "" : problem + "; using the default settings.";
  if (!opened) return notice;
  {
    KeyCloser closer(registry, key);
    ReadInteger(registry, key, "Jasnosc", Jasnosc);
    ReadBoolean(registry, key, "Kolizje", Kolizje);
    ReadBoolean(registry, key, "Swiatla", Swiatla);
    ReadInteger(registry, key, "MaxWezy", MaxWezy);
    ReadInteger(registry, key, "MaxRobakow", MaxRobakow);
    ReadInteger(registry, key, "MaxDlWezy", MaxDlWezy);
    ReadInteger(registry, key, "DymCoKtory", DymCoKtory);
    ReadMonitors(registry, key);
    ReadBoolean(registry, key, "FullResolution", FullResolution);
  }
  MendLoadedSettings();
  return notice;
}

void SaveSettings(Registry& registry, const SettingsDialogValues& values) {
  Jasnosc = values.Jasnosc;
  MaxWezy = values.MaxWezy;
  MaxRobakow = values.MaxRobakow;
  MaxDlWezy = values.MaxDlWezy;
  DymCoKtory = values.DymCoKtory;
  Kolizje = values.Kolizje;
  Swiatla = values.Swiatla;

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
  WriteInteger(registry, key, "Jasnosc", Jasnosc);
  WriteInteger(registry, key, "Kolizje", Kolizje ? 1 : 0);
  WriteInteger(registry, key, "Swiatla", Swiatla ? 1 : 0);
  WriteInteger(registry, key, "MaxWezy", MaxWezy);
  WriteInteger(registry, key, "MaxRobakow", MaxRobakow);
  WriteInteger(registry, key, "MaxDlWezy", MaxDlWezy);
  WriteInteger(registry, key, "DymCoKtory", DymCoKtory);
  // Monitors and FullResolution are not the dialog's: a Save leaves the stored values as they
  // stand.
}
