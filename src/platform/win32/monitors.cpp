#include "platform/win32/monitors.h"

#include <windows.h>

namespace {

BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT area, LPARAM list) {
  auto& monitors = *reinterpret_cast<std::vector<TScreenRect>*>(list);
  if (area->right > area->left && area->bottom > area->top) {
    monitors.push_back({area->left, area->top, area->right - area->left, area->bottom - area->top});
  }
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
