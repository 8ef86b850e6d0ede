/*
 * Keeps a run's overrides in slots parallel to SettingRows, which Give fills and
 * ApplySettingsOverrides later copies over CurrentSettings.
 */
#include "host/settings_overrides.h"

#include <stdexcept>
#include <string>

#include "settings/settings.h"

namespace {

// The index is the distance from the table's start, so `setting` must be an element of SettingRows
// itself, never a copy.
std::size_t RowIndex(const SettingRow& setting) {
  return static_cast<std::size_t>(&setting - SettingRows.data());
}

}  // namespace

void SettingsOverrides::Give(const SettingRow& setting, std::int32_t number) {
  Numbers[RowIndex(setting)] = number;
}

void SettingsOverrides::Give(std::string_view name, std::int32_t number) {
  const SettingRow* setting = FindSetting(name);
  if (!setting) throw std::logic_error("no setting " + std::string(name));
  Give(*setting, number);
}

std::optional<std::int32_t> SettingsOverrides::Given(const SettingRow& setting) const {
  return Numbers[RowIndex(setting)];
}

void ApplySettingsOverrides(const SettingsOverrides& overrides) {
  for (const SettingRow& setting : SettingRows) {
    // Tests that a number was given, not its value: a Switch turned off holds 0 and still applies.
    if (const std::optional<std::int32_t> number = overrides.Given(setting)) {
      SetFromStoredNumber(setting, CurrentSettings, *number);
    }
  }
}
