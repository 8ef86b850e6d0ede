#pragma once
// Settings given on the command line for one run. They replace the stored values after those
// are loaded and are never written back: the next run without them sees the stored ones again.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "settings/settings_table.h"

struct SettingsOverrides {
  // By row of SettingRows: the number given for the setting, as it would be stored (a Switch 1
  // or 0, a Choice its number), or nothing.
  std::array<std::optional<std::int32_t>, SettingRows.size()> Numbers;

  void Give(const SettingRow& setting, std::int32_t number);
  // By the setting's stored name, which must be one of the table's.
  void Give(std::string_view name, std::int32_t number);
  std::optional<std::int32_t> Given(const SettingRow& setting) const;

  bool operator==(const SettingsOverrides&) const = default;
};

// Sets each setting that has an override; the others keep what loading gave them.
void ApplySettingsOverrides(const SettingsOverrides& overrides);
