/*
 * Finds the monitors' rectangles, recognises the events that announce a change to them, and works
 * out the refresh rate for a window. The rectangles come from a chain of sources, where an empty
 * list from one means trying the next. The event base returned by WatchMonitorChanges must be
 * handed to IsMonitorChange, because RandR's event numbers are assigned by the server. The rate is
 * computed apart from the rectangles, from the CRTCs and their modes.
 */
#include "platform/x11/x_monitors.h"

#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <optional>

namespace {

// XRRGetMonitors needs RandR 1.5, so the version is checked as well as the extension: 1.4 fails
// here, 1.5 and 2.0 pass.
bool HasRandrMonitors(Display* display) {
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return false;
  if (!XRRQueryVersion(display, &major, &minor)) return false;
  return major > 1 || (major == 1 && minor >= 5);
}

std::vector<TScreenRect> RandrMonitors(Display* display) {
  std::vector<TScreenRect> monitors;
  int count = 0;
  // True asks for active monitors only. The array belongs to the caller and is freed below, after
  // its rectangles are copied.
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
  // The extension can be present but inactive, and then the empty list sends the caller on to its
  // last fallback.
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

// Frames per second of a mode: its pixel clock over the pixels of a whole frame, blanking
// included. An interlaced mode shows a field each pass, a double-scanned one each line twice.
double ModeRate(const XRRModeInfo& mode) {
  // Zero stands for an unknown rate, and this test also keeps the division below from having a
  // zero divisor.
  if (mode.dotClock == 0 || mode.hTotal == 0 || mode.vTotal == 0) return 0;
  double lines = mode.vTotal;
  if (mode.modeFlags & RR_DoubleScan) lines *= 2;
  if (mode.modeFlags & RR_Interlace) lines /= 2;
  // For example, a 148,500,000 Hz clock with totals of 2200 by 1125 gives 148,500,000 / 2,475,000
  // = 60. An interlaced mode at 74,250,000 Hz with the same totals counts 562.5 lines and also
  // gives 60.
  return static_cast<double>(mode.dotClock) / (static_cast<double>(mode.hTotal) * lines);
}

double CrtcRate(const XRRScreenResources& resources, const XRRCrtcInfo& crtc) {
  for (int i = 0; i < resources.nmode; ++i) {
    if (resources.modes[i].id == crtc.mode) return ModeRate(resources.modes[i]);
  }
  return 0;
}

// Edges that merely touch do not count: a window starting at x = 1920 is not on a CRTC covering 0
// to 1919, since 1920 < 0 + 1920 is false. A CRTC without a mode shows nothing and never matches.
bool Overlaps(const XRRCrtcInfo& crtc, const TScreenRect& area) {
  return crtc.mode != None && area.X < crtc.x + static_cast<int>(crtc.width) &&
         crtc.x < area.X + area.Width && area.Y < crtc.y + static_cast<int>(crtc.height) &&
         crtc.y < area.Y + area.Height;
}

// The window's rectangle in root coordinates, if it is there to ask.
std::optional<TScreenRect> WindowArea(Display* display, Window window, Window root) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  int x = 0, y = 0;
  Window child = None;
  // The position in the attributes is relative to the parent window, so the window's own origin is
  // translated to root coordinates instead.
  if (!XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child)) return std::nullopt;
  return TScreenRect{x, y, attributes.width, attributes.height};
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
    // Xlib keeps its own copy of the screen size, and this call refreshes it from the event.
    // Without it, the DisplayWidth and DisplayHeight fallback in QueryMonitors would go on giving
    // the old size.
    XRRUpdateConfiguration(const_cast<XEvent*>(&event));
    return true;
  }
  // CRTC and output changes both arrive as RRNotify, told apart only by a subtype that does not
  // matter here.
  return event.type == randrEventBase + RRNotify;
}

double MonitorRefreshRate(Display* display, Window window) {
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return 0;
  if (!XRRQueryVersion(display, &major, &minor) || (major == 1 && minor < 3)) return 0;
  const Window root = DefaultRootWindow(display);
  // The Current variant returns what the server already knows without probing the outputs again,
  // which can be slow; it is the call that needs RandR 1.3.
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
  if (!resources) return 0;
  const std::optional<TScreenRect> area = WindowArea(display, window, root);
  double first = 0;
  std::vector<double> under;  // the rates of the monitors the window is on
  for (int i = 0; i < resources->ncrtc; ++i) {
    XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
    if (!crtc) continue;
    if (crtc->mode != None) {
      const double rate = CrtcRate(*resources, *crtc);
      // A rate of 0 leaves this open, so the first CRTC with a known rate supplies the fallback.
      if (first == 0) first = rate;
      // Unknown rates are kept too: a window on monitors giving 60 and 0 counts as having
      // differing rates and gets the fallback.
      if (area && Overlaps(*crtc, *area)) under.push_back(rate);
    }
    XRRFreeCrtcInfo(crtc);
  }
  XRRFreeScreenResources(resources);
  // On one monitor, or on several that run at the same rate (mirrored ones, say): that rate.
  // Otherwise the primary monitor's: the server lists the primary output's CRTC first.
  if (!under.empty() && std::all_of(under.begin(), under.end(),
                                    [&](double rate) { return rate == under.front(); })) {
    return under.front();
  }
  // Also reached when the window's area could not be read, as nothing was then added to the list;
  // still 0 if no CRTC had a known rate.
  return first;
}
