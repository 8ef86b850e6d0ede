#include "platform/x11/x_monitors.h"

#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

namespace {

bool HasRandrMonitors(Display* display) {
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return false;
  if (!XRRQueryVersion(display, &major, &minor)) return false;
  return major > 1 || (major == 1 && minor >= 5);
}

std::vector<TScreenRect> RandrMonitors(Display* display) {
  std::vector<TScreenRect> monitors;
  int count = 0;
  XRRMonitorInfo* info = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
  if (!info) return monitors;
  for (int i = 0; i < count; ++i) {
    if (info[i].width > 0 && info[i].height > 0) {
      monitors.push_back({info[i].x, info[i].y, info[i].width, info[i].height});
    }
  }
  XRRFreeMonitors(info);
  return monitors;
}

std::vector<TScreenRect> XineramaScreens(Display* display) {
  std::vector<TScreenRect> monitors;
  int eventBase = 0, errorBase = 0;
  if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display)) {
    return monitors;
  }
  int count = 0;
  XineramaScreenInfo* screens = XineramaQueryScreens(display, &count);
  if (!screens) return monitors;
  for (int i = 0; i < count; ++i) {
    if (screens[i].width > 0 && screens[i].height > 0) {
      monitors.push_back({screens[i].x_org, screens[i].y_org, screens[i].width, screens[i].height});
    }
  }
  XFree(screens);
  return monitors;
}

}  // namespace

std::vector<TScreenRect> QueryMonitors(Display* display) {
  std::vector<TScreenRect> monitors;
  if (HasRandrMonitors(display)) monitors = RandrMonitors(display);
  if (monitors.empty()) monitors = XineramaScreens(display);
  if (monitors.empty()) {
    const int screen = DefaultScreen(display);
    monitors.push_back({0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)});
  }
  return monitors;
}

int WatchMonitorChanges(Display* display, Window window) {
  int eventBase = 0, errorBase = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return -1;
  XRRSelectInput(display, window, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask |
                                      RROutputChangeNotifyMask);
  return eventBase;
}

bool IsMonitorChange(const XEvent& event, int randrEventBase) {
  if (randrEventBase < 0) return false;
  if (event.type == randrEventBase + RRScreenChangeNotify) {
    XRRUpdateConfiguration(const_cast<XEvent*>(&event));
    return true;
  }
  return event.type == randrEventBase + RRNotify;
}
