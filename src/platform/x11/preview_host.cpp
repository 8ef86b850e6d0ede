/*
 * Ties the preview to its host window: reads the host's size and subscribes to its changes, puts
 * the preview inside it, and turns later X events into the state that the session checks.
 */
#include "platform/x11/preview_host.h"

#include <FL/x.H>

#include "platform/x11/gl_window.h"
#include "platform/x11/x_display.h"

std::optional<PreviewHost> WatchPreviewHost(Window id) {
  XErrorTrap trap;
  XWindowAttributes attributes;
  if (id == None || !XGetWindowAttributes(fl_display, id, &attributes) || trap.Failed()) {
    return std::nullopt;
  }
  // Added to what this connection already listens for there: the host may be the root window,
  // where FLTK has interests of its own.
  XSelectInput(fl_display, id, attributes.your_event_mask | StructureNotifyMask);
  if (trap.Failed()) return std::nullopt;
  IgnoreXErrorsAbout(id);
  return PreviewHost{id, attributes.width, attributes.height};
}

void EmbedInHost(const PreviewHost& host, ScreenSaverWindow& window) {
  IgnoreXErrorsAbout(window.Xid());
  XReparentWindow(fl_display, window.Xid(), host.Id, 0, 0);
  // Sized before it is mapped, so that it first appears filling the host. The resize also calls
  // OnResize, if one is set.
  window.resize(0, 0, host.Width, host.Height);
  XMapWindow(fl_display, window.Xid());
  XFlush(fl_display);
}

std::optional<PreviewParentState> HostStateOf(const XEvent& event, const PreviewHost& host,
                                              Window own) {
  if (event.type == DestroyNotify &&
      (event.xdestroywindow.window == host.Id || event.xdestroywindow.window == own)) {
    return PreviewParentState{false, 0, 0};
  }
  // A move alone also sends ConfigureNotify, so the size may be unchanged. Configure events of the
  // preview's own window fall through to nothing.
  if (event.type == ConfigureNotify && event.xconfigure.window == host.Id) {
    return PreviewParentState{true, event.xconfigure.width, event.xconfigure.height};
  }
  return std::nullopt;
}
