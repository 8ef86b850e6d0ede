/*
 * Keeps the settings the run shares; the largest preset starts from the defaults, so Jasnosc and
 * Monitors keep theirs.
 */
#include "settings/settings.h"

Settings CurrentSettings;

void SetDefaultSettings() { CurrentSettings = Settings{}; }

void SetLargestDialogSettings() {
  SetDefaultSettings();
  CurrentSettings.MaxWezy = 10;
  CurrentSettings.MaxDlWezy = 300;
  CurrentSettings.MaxRobakow = 100;
  CurrentSettings.DymCoKtory = 10;
  CurrentSettings.Kolizje = true;
  CurrentSettings.Swiatla = true;
}
