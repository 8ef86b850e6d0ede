#pragma once
// Settings given on the command line for one run. They replace the stored values after those
// are loaded and are never written back: the next run without them sees the stored ones again.

#include <cstdint>
#include <optional>

#include "settings/settings.h"

struct SettingsOverrides {
  std::optional<std::int32_t> Jasnosc;
  std::optional<bool> Kolizje;
  std::optional<bool> Swiatla;
  std::optional<std::int32_t> MaxWezy;
  std::optional<std::int32_t> MaxRobakow;
  std::optional<std::int32_t> MaxDlWezy;
  std::optional<std::int32_t> DymCoKtory;
  std::optional<MonitorsSetting> Monitors;
  std::optional<bool> FullResolution;

  bool operator==(const SettingsOverrides&) const = default;
};

// Sets each settings variable that has an override; the others keep what loading gave them.
void ApplySettingsOverrides(const SettingsOverrides& overrides);
