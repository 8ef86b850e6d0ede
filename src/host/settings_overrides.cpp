#include "host/settings_overrides.h"

#include "settings/settings.h"

namespace {

template <typename T>
void Override(T& setting, const std::optional<T>& value) {
  if (value) setting = *value;
}

}  // namespace

void ApplySettingsOverrides(const SettingsOverrides& overrides) {
  Override(Jasnosc, overrides.Jasnosc);
  Override(Kolizje, overrides.Kolizje);
  Override(Swiatla, overrides.Swiatla);
  Override(MaxWezy, overrides.MaxWezy);
  Override(MaxRobakow, overrides.MaxRobakow);
  Override(MaxDlWezy, overrides.MaxDlWezy);
  Override(DymCoKtory, overrides.DymCoKtory);
  Override(Monitors, overrides.Monitors);
  Override(FullResolution, overrides.FullResolution);
}
