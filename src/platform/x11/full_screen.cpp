/*
 * Takes the screen, keyboard and pointer for one window, judges which events end the run, and
 * gives everything back. Begin sets the target window, the first serial that counts and the rule;
 * Ends checks events against these until End clears the target and the rule.
 */
#include "platform/x11/full_screen.h"

#include <FL/x.H>

#include <chrono>
#include <thread>

#include "platform/x11/x_display.h"
#include "platform/x11/x_input.h"

namespace {

constexpr unsigned int PointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
constexpr int GrabAttempts = 20;  // another program may hold a grab for a moment (an open menu)
constexpr auto GrabRetryPause = std::chrono::milliseconds(50);

Cursor MakeBlankCursor(Display* display, Window window) {
  static const char noPixels[1] = {0};
  // The one zero bit serves as both shape and mask, and a zero mask bit draws nothing. The server
  // allows the pixmap to be freed once the cursor exists.
  const Pixmap pixmap = XCreateBitmapFromData(display, window, noPixels, 1, 1);
  XColor black{};
  const Cursor cursor = XCreatePixmapCursor(display, pixmap, pixmap, &black, &black, 0, 0);
  XFreePixmap(display, pixmap);
  return cursor;
}

// A grab on a window that is not yet viewable fails. The wait gives up after 20 pauses of 50 ms,
// about a second, and Begin goes on regardless.
void WaitUntilViewable(Display* display, Window window) {
  for (int attempt = 0; attempt < GrabAttempts; ++attempt) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) &&
        attributes.map_state == IsViewable) {
      return;
    }
    std::this_thread::sleep_for(GrabRetryPause);
  }
}

}  // namespace

void FullScreenCapture::Begin(Window window) {
  Display* display = fl_display;
  Target = window;
  Blank = MakeBlankCursor(display, window);
  XDefineCursor(display, window, Blank);
  XMapRaised(display, window);
  XSync(display, False);
  WaitUntilViewable(display, window);

  bool pointer = false;
  bool keyboard = false;
  // Each grab is retried on its own until it succeeds. The first try has no pause, so the pauses
  // add up to at most 19 x 50 = 950 ms.
  for (int attempt = 0; attempt < GrabAttempts && !(pointer && keyboard); ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(GrabRetryPause);
    if (!pointer) {
      pointer = XGrabPointer(display, window, False, PointerEvents, GrabModeAsync, GrabModeAsync,
                             None, Blank, CurrentTime) == GrabSuccess;
    }
    if (!keyboard) {
      keyboard = XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync,
                               CurrentTime) == GrabSuccess;
    }
  }
  Keyboard = keyboard ? KeyboardGrab::Held : KeyboardGrab::NotHeld;
  {
    // The focus is ours too, so that without the keyboard grab another program taking it is a
    // change we can see.
    XErrorTrap trap;
    // X answers with an error if the window is not viewable, hence the trap.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
  }

  // The reply to this request comes after every event that the steps above caused.
  Window root = None;
  Window child = None;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned int buttons = 0;
  XQueryPointer(display, window, &root, &child, &rootX, &rootY, &windowX, &windowY, &buttons);
  // If the reply carries serial 120, Ends skips an event with serial 119 and judges one with 120
  // or more. Without this, events caused by mapping and grabbing could end the run at once.
  FirstSerial = LastKnownRequestProcessed(display);
  Rule.emplace(ScreenPoint{rootX, rootY});
}

void FullScreenCapture::End() {
  if (!Active()) return;
  Display* display = fl_display;
  XUngrabKeyboard(display, CurrentTime);
  XUngrabPointer(display, CurrentTime);
  {
    XErrorTrap trap;  // the window may be gone already
    XUndefineCursor(display, Target);
  }
  XFreeCursor(display, Blank);
  XFlush(display);
  Blank = None;
  Target = None;
  Keyboard = KeyboardGrab::NotHeld;
  Rule.reset();
}

bool FullScreenCapture::Ends(const XEvent& event) {
  // Rule is empty before Begin and after End, so no event ends anything then.
  if (!Rule || event.xany.window != Target || event.xany.serial < FirstSerial) return false;
  const std::optional<InputEvent> input = InputEventFromX(event, Keyboard);
  return input && Rule->Ends(*input);
}
