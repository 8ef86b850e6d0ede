/*
 * Opens the X connection that FLTK then uses and gives each X error one place to go. The handler
 * tries the innermost live trap first, then the list of ignored windows, and prints whatever is
 * left. Traps form a stack through their Outer pointers, so they must end in the reverse order of
 * their creation.
 */
#include "platform/x11/x_display.h"

#include <FL/x.H>

#include <cstdio>

namespace {
XErrorTrap* InnermostTrap = nullptr;
Window Ignored[2] = {None, None};

bool IsIgnored(XID resource) {
  for (Window window : Ignored) {
    if (window != None && window == resource) return true;
  }
  return false;
}
}  // namespace

int OnXError(Display* display, XErrorEvent* error) {
  if (InnermostTrap) {
    InnermostTrap->Caught = true;
    return 0;
  }
  if (IsIgnored(error->resourceid)) return 0;
  char text[256] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d.%d, resource 0x%lx)\n", text, error->request_code,
               error->minor_code, error->resourceid);
  return 0;
}

bool OpenXDisplay() {
  if (fl_display) return true;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  fl_open_display(display);
  XSetErrorHandler(OnXError);
  return true;
}

std::string CannotOpenXDisplayText() {
  const std::string name = XDisplayName(nullptr);
  if (name.empty()) return "Cannot open the X display: DISPLAY is not set.";
  return "Cannot open the X display \"" + name + "\" named by DISPLAY.";
}

// Takes the first slot that is free or already holds this window, so naming a window twice uses
// one slot.
void IgnoreXErrorsAbout(Window window) {
  for (Window& slot : Ignored) {
    if (slot == None || slot == window) {
      slot = window;
      return;
    }
  }
}

XErrorTrap::XErrorTrap() : Outer(InnermostTrap) {
  XSync(fl_display, False);
  InnermostTrap = this;
}

// Syncing before unlinking makes late errors land in this trap, not in the outer one.
XErrorTrap::~XErrorTrap() {
  XSync(fl_display, False);
  InnermostTrap = Outer;
}

bool XErrorTrap::Failed() {
  XSync(fl_display, False);
  return Caught;
}
