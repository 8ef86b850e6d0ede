#include "platform/x11/hack_modes.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdlib>

#include "host/message_box.h"
#include "platform/x11/screensaver_run.h"
#include "platform/x11/x_display.h"

namespace {

bool OpenDisplayOrSay() {
  if (OpenXDisplay()) return true;
  ShowMessageBox(CannotOpenXDisplayText(), "Error");
  return false;
}

// The window of -window: an ordinary top-level window that the window manager decorates, with
// a close box that asks rather than kills. It takes half the screen's width and height, so it
// has the screen's shape and leaves room around it.
struct OrdinaryWindow {
  Window Id = None;
  Atom DeleteRequest = None;
};
OrdinaryWindow Ordinary;

OrdinaryWindow CreateOrdinaryWindow() {
  OrdinaryWindow window;
  const int screen = DefaultScreen(fl_display);
  const unsigned width = std::max(1, DisplayWidth(fl_display, screen) / 2);
  const unsigned height = std::max(1, DisplayHeight(fl_display, screen) / 2);
  window.Id = XCreateSimpleWindow(fl_display, RootWindow(fl_display, screen), 0, 0, width,
                                  height, 0, BlackPixel(fl_display, screen),
                                  BlackPixel(fl_display, screen));
  XStoreName(fl_display, window.Id, "Benthorix");
  XClassHint hint{const_cast<char*>("benthorix"), const_cast<char*>("Benthorix")};
  XSetClassHint(fl_display, window.Id, &hint);
  window.DeleteRequest = XInternAtom(fl_display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(fl_display, window.Id, &window.DeleteRequest, 1);
  XMapWindow(fl_display, window.Id);
  XFlush(fl_display);
  return window;
}

// The close box: the window goes, and the preview inside it ends as it does when any host
// destroys its window.
int CloseOnRequest(void* event, void*) {
  const XEvent& xevent = *static_cast<const XEvent*>(event);
  const bool closeRequest = xevent.type == ClientMessage &&
                            xevent.xclient.window == Ordinary.Id &&
                            static_cast<Atom>(xevent.xclient.data.l[0]) == Ordinary.DeleteRequest;
  if (!closeRequest) return 0;
  // The run ends here rather than through the window's destruction, which a run still starting
  // would not see.
  EndHackRun();
  XDestroyWindow(fl_display, Ordinary.Id);
  XFlush(fl_display);
  return 1;
}

}  // namespace

int RunRoot(const HackOptions& options) {
  // XScreenSaver names the window it wants drawn on; started by hand, the hack takes the screen.
  if (const char* handed = std::getenv("XSCREENSAVER_WINDOW"); handed && *handed) {
    return RunHackInWindow(handed, options);
  }
  if (!OpenDisplayOrSay()) return 1;
  return RunHackInWindow(std::to_string(DefaultRootWindow(fl_display)), options);
}

int RunWindowId(const std::string& handleText, const HackOptions& options) {
  return RunHackInWindow(handleText, options);
}

int RunWindow(const HackOptions& options) {
  if (!OpenDisplayOrSay()) return 1;
  Ordinary = CreateOrdinaryWindow();
  Fl::add_system_handler(CloseOnRequest, nullptr);
  const int status = RunHackInWindow(std::to_string(Ordinary.Id), options);
  Fl::remove_system_handler(CloseOnRequest);
  XErrorTrap trap;  // gone already when its close box ended the run
  XDestroyWindow(fl_display, Ordinary.Id);
  XSync(fl_display, False);
  Ordinary = {};
  return status;
}

const XScreenSaverModes* XScreenSaverRunModes() {
  static const XScreenSaverModes modes{&RunRoot, &RunWindowId, &RunWindow};
  return &modes;
}
