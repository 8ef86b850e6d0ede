// Which queued Windows messages end the full-screen screensaver, message by message, as the
// message loop's exit hook decides with a rule started where the pointer was when the window
// appeared. Runs under Wine; prints each case that goes wrong and then ends with status 1.

#include <windows.h>

#include <cstdio>

#include "platform/win32/exit_hook.h"

namespace {

// lParam of a mouse message at client position x, y: two 16-bit numbers, as the system packs
// them (a captured pointer left of or above the window has negative coordinates).
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

constexpr LPARAM KeyRepeat = LPARAM{1} << 30;  // the key was already down: auto-repeat
constexpr LPARAM AltDown = LPARAM{1} << 29;
constexpr WPARAM WheelNotch = WPARAM{WHEEL_DELTA} << 16;

struct Case {
  const char* What;
  UINT Message;
  WPARAM WParam;
  LPARAM LParam;
  bool Ends;
};

// The pointer was at 100, 100 when the window appeared.
constexpr ScreenPoint Start{100, 100};
const Case Cases[] = {
    {"key press", WM_KEYDOWN, 'A', 1, true},
    {"auto-repeat of a held key", WM_KEYDOWN, 'A', 1 | KeyRepeat, true},
    {"Shift alone", WM_KEYDOWN, VK_SHIFT, 1, true},
    {"Escape", WM_KEYDOWN, VK_ESCAPE, 1, true},
    {"key release", WM_KEYUP, 'A', 1, false},
    {"Alt pressed", WM_SYSKEYDOWN, VK_MENU, 1 | AltDown, false},
    {"Alt+Tab", WM_SYSKEYDOWN, VK_TAB, 1 | AltDown, false},
    {"F10", WM_SYSKEYDOWN, VK_F10, 1, false},
    {"system key release", WM_SYSKEYUP, VK_MENU, 1, false},
    {"character", WM_CHAR, 'a', 1, false},
    {"left button down, where the pointer started", WM_LBUTTONDOWN, MK_LBUTTON, At(100, 100), false},
    {"right button down, far from the start", WM_RBUTTONDOWN, MK_RBUTTON, At(600, 400), false},
    {"middle button down", WM_MBUTTONDOWN, MK_MBUTTON, At(100, 100), false},
    {"side button down", WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON1), At(100, 100), false},
    {"left button up", WM_LBUTTONUP, 0, At(100, 100), false},
    {"right button up", WM_RBUTTONUP, 0, At(100, 100), false},
    {"middle button up", WM_MBUTTONUP, 0, At(100, 100), false},
    {"side button up", WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON2), At(100, 100), false},
    {"double click", WM_LBUTTONDBLCLK, MK_LBUTTON, At(100, 100), false},
    // The wheel's lParam is in screen coordinates: it is no move of the pointer.
    {"wheel, pointer elsewhere on the screen", WM_MOUSEWHEEL, WheelNotch, At(900, 700), false},
    {"horizontal wheel", WM_MOUSEHWHEEL, WheelNotch, At(900, 700), false},
    {"move to where the pointer started", WM_MOUSEMOVE, 0, At(100, 100), false},
    {"move 15 right and 15 down", WM_MOUSEMOVE, 0, At(115, 115), false},
    {"move 15 left and 15 up", WM_MOUSEMOVE, 0, At(85, 85), false},
    {"move 15 right and 15 up", WM_MOUSEMOVE, 0, At(115, 85), false},
    {"move 15 left and 15 down", WM_MOUSEMOVE, 0, At(85, 115), false},
    {"move 16 right", WM_MOUSEMOVE, 0, At(116, 100), true},
    {"move 16 left", WM_MOUSEMOVE, 0, At(84, 100), true},
    {"move 16 down", WM_MOUSEMOVE, 0, At(100, 116), true},
    {"move 16 up", WM_MOUSEMOVE, 0, At(100, 84), true},
    {"move with a button held, within 15", WM_MOUSEMOVE, MK_LBUTTON, At(110, 90), false},
    {"activation", WM_ACTIVATE, WA_INACTIVE, 0, true},
    {"the program's activation", WM_ACTIVATEAPP, FALSE, 0, true},
    {"title bar activation", WM_NCACTIVATE, FALSE, 0, true},
    {"timer", WM_TIMER, 1, 0, false},
    {"paint", WM_PAINT, 0, 0, false},
    {"quit", WM_QUIT, 0, 0, false},
};

// Positions in WM_MOUSEMOVE are read as unsigned numbers: a captured pointer at -1 on either
// axis reads as 65535, far away even from a start next to the window's edge, where a signed
// reading would be within the slack; and 0x8000 is 32768, next to 32760.
struct EdgeCase {
  const char* What;
  ScreenPoint Start;
  LPARAM LParam;
  bool Ends;
};
const EdgeCase EdgeCases[] = {
    {"from 3,3 to 0,0", {3, 3}, At(0, 0), false},
    {"from 3,3 to -1,3", {3, 3}, At(-1, 3), true},
    {"from 3,3 to 3,-1", {3, 3}, At(3, -1), true},
    {"from 32760,3 to 0x8000,3", {32760, 3}, At(0x8000, 3), false},
};

MSG Message(UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{};
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  return msg;
}

int failures = 0;

void Expect(bool ends, bool expected, const char* what) {
  if (ends == expected) return;
  std::printf("FAIL %s: %s the screensaver\n", what, ends ? "ends" : "does not end");
  ++failures;
}

}  // namespace

int main() {
  for (const Case& c : Cases) {
    ExitOnInputRule rule(Start);
    Expect(EndsScreenSaver(rule, Message(c.Message, c.WParam, c.LParam)), c.Ends, c.What);
  }
  for (const EdgeCase& c : EdgeCases) {
    ExitOnInputRule rule(c.Start);
    Expect(EndsScreenSaver(rule, Message(WM_MOUSEMOVE, 0, c.LParam)), c.Ends, c.What);
  }
  if (failures == 0) std::printf("every message is judged as expected\n");
  return failures == 0 ? 0 : 1;
}
