#include "settings/settings.h"

std::int32_t Jasnosc = 1;
bool Kolizje = true;
bool Swiatla = true;
std::int32_t MaxWezy = 5;
std::int32_t MaxRobakow = 30;
std::int32_t MaxDlWezy = 120;
std::int32_t DymCoKtory = 1;
MonitorsSetting Monitors = MonitorsSetting::Each;
bool FullResolution = false;

void SetDefaultSettings() {
  Jasnosc = 1;
  Kolizje = true;
  MaxWezy = 5;
  MaxRobakow = 30;
  MaxDlWezy = 120;
  DymCoKtory = 1;
  Swiatla = true;
  Monitors = MonitorsSetting::Each;
  FullResolution = false;
}

void SetLargestDialogSettings() {
  SetDefaultSettings();
  MaxWezy = 10;
  MaxDlWezy = 300;
  MaxRobakow = 100;
  DymCoKtory = 10;
  Kolizje = true;
  Swiatla = true;
}
