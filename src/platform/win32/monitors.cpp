#include "platform/win32/monitors.h"

#include <windows.h>

#include <algorithm>

namespace {

BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT area, LPARAM list) {
  auto& monitors = *reinterpret_cast<std::vector<TScreenRect>*>(list);
  if (area->right > area->left && area->bottom > area->top) {
    monitors.push_back({area->left, area->top, area->right - area->left, area->bottom - area->top});
  }
  return TRUE;
}

// The current mode's rate of a monitor; 0 for the hardware's default, which names no rate.
double RateOf(HMONITOR monitor) {
  MONITORINFOEXA info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoA(monitor, &info)) return 0;
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  if (!EnumDisplaySettingsA(info.szDevice, ENUM_CURRENT_SETTINGS, &mode)) return 0;
  return mode.dmDisplayFrequency > 1 ? mode.dmDisplayFrequency : 0;
}

BOOL CALLBACK AddRate(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  reinterpret_cast<std::vector<double>*>(list)->push_back(RateOf(monitor));
  return TRUE;
}

}  // namespace

TScreenRect VirtualScreen() {
  return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
          GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

std::vector<TScreenRect> QueryMonitors() {
  std::vector<TScreenRect> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.empty()) monitors.push_back(VirtualScreen());
  return monitors;
}

double MonitorRefreshRate(HWND window) {
  std::vector<double> under;  // the rates of the monitors the window is on
  RECT area;
  if (GetWindowRect(window, &area)) {
    EnumDisplayMonitors(nullptr, &area, AddRate, reinterpret_cast<LPARAM>(&under));
  }
  if (!under.empty() && std::all_of(under.begin(), under.end(),
                                    [&](double rate) { return rate == under.front(); })) {
    return under.front();
  }
  // The primary monitor is the one whose top-left corner is the origin.
  return RateOf(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}
