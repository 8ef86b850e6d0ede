// How X events on the full-screen window reach the exit rule. While the window holds the
// keyboard grab every key comes to it, so no focus event counts: XWayland's window manager moves
// the X focus away from an override-redirect window soon after it appears (NotifyWhileGrabbed),
// and that must not end the screensaver. Without the grab, the focus says where keys go: another
// program taking it counts, the focus events of some other grab starting or ending do not.

#include <gtest/gtest.h>

#include "platform/x11/x_input.h"

namespace {

XEvent Focus(int type, int mode, int detail) {
  XEvent event{};
  event.type = type;
  event.xfocus.mode = mode;
  event.xfocus.detail = detail;
  return event;
}

XEvent Button(int type, unsigned int button) {
  XEvent event{};
  event.type = type;
  event.xbutton.button = button;
  return event;
}

XEvent OfType(int type) {
  XEvent event{};
  event.type = type;
  return event;
}

// A move of the pointer to x, y on the root window; the window coordinates are elsewhere.
XEvent MotionTo(int x, int y) {
  XEvent event = OfType(MotionNotify);
  event.xmotion.x = x - 50;
  event.xmotion.y = y - 50;
  event.xmotion.x_root = x;
  event.xmotion.y_root = y;
  return event;
}

TEST(InputEventFromX, FocusEventsCountOnlyWithoutTheKeyboardGrab) {
  struct Case {
    const char* What;
    XEvent Event;
    bool CountsWithGrab;
    bool CountsWithoutGrab;
  };
  const Case cases[] = {
      {"a grab takes the focus", Focus(FocusIn, NotifyGrab, NotifyNonlinear), false, false},
      {"a grab ends", Focus(FocusOut, NotifyUngrab, NotifyNonlinear), false, false},
      {"focus moves inside our window", Focus(FocusOut, NotifyNormal, NotifyInferior), false,
       false},
      {"the window manager moves the focus under the grab",
       Focus(FocusOut, NotifyWhileGrabbed, NotifyNonlinear), false, true},
      {"another program takes the focus", Focus(FocusOut, NotifyNormal, NotifyNonlinear), false,
       true},
      {"the focus comes back", Focus(FocusIn, NotifyNormal, NotifyAncestor), false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InputEventFromX(c.Event, KeyboardGrab::Held).has_value(), c.CountsWithGrab)
        << c.What << ", with the grab";
    const std::optional<InputEvent> input = InputEventFromX(c.Event, KeyboardGrab::NotHeld);
    EXPECT_EQ(input.has_value(), c.CountsWithoutGrab) << c.What << ", without the grab";
    if (input) {
      EXPECT_EQ(input->Kind, InputKind::ActivationChanged) << c.What;
    }
  }
}

TEST(InputEventFromX, PointerButtonsWheelAndKeys) {
  XEvent motion = OfType(MotionNotify);
  motion.xmotion.x = 3;  // window coordinates: not what the rule compares
  motion.xmotion.y = 4;
  motion.xmotion.x_root = 300;
  motion.xmotion.y_root = 400;
  const std::optional<InputEvent> move = InputEventFromX(motion, KeyboardGrab::Held);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->Kind, InputKind::PointerMoved);
  EXPECT_EQ(move->Pointer.X, 300);
  EXPECT_EQ(move->Pointer.Y, 400);

  struct Case {
    XEvent Event;
    InputKind Kind;
  };
  const Case cases[] = {
      {Button(ButtonPress, 1), InputKind::ButtonPressed},
      {Button(ButtonRelease, 3), InputKind::ButtonReleased},
      {Button(ButtonPress, 4), InputKind::WheelTurned},
      {Button(ButtonRelease, 5), InputKind::WheelTurned},
      {Button(ButtonPress, 6), InputKind::WheelTurned},
      {Button(ButtonPress, 7), InputKind::WheelTurned},
      {Button(ButtonPress, 8), InputKind::ButtonPressed},
      {OfType(KeyPress), InputKind::KeyPressed},
      {OfType(KeyRelease), InputKind::KeyReleased},
  };
  for (const Case& c : cases) {
    const std::optional<InputEvent> input = InputEventFromX(c.Event, KeyboardGrab::Held);
    ASSERT_TRUE(input) << "event type " << c.Event.type;
    EXPECT_EQ(input->Kind, c.Kind) << "event type " << c.Event.type;
  }
  EXPECT_FALSE(InputEventFromX(OfType(Expose), KeyboardGrab::Held));
  EXPECT_FALSE(InputEventFromX(OfType(EnterNotify), KeyboardGrab::Held));
}

// Every kind of X event, through the rule as the full-screen window asks it with the keyboard
// grabbed: key presses and moves of more than 15 pixels in any direction end the screensaver;
// buttons, the wheel, key releases, smaller moves and any change of focus do not.
TEST(InputEventFromX, WhichEventsEndFullScreen) {
  struct Case {
    const char* What;
    XEvent Event;
    bool Ends;
  };
  const Case cases[] = {
      {"key press", OfType(KeyPress), true},
      {"key release", OfType(KeyRelease), false},
      {"left button", Button(ButtonPress, 1), false},
      {"middle button", Button(ButtonPress, 2), false},
      {"right button", Button(ButtonPress, 3), false},
      {"right button released", Button(ButtonRelease, 3), false},
      {"side button", Button(ButtonPress, 8), false},
      {"wheel up", Button(ButtonPress, 4), false},
      {"wheel down", Button(ButtonPress, 5), false},
      {"wheel left", Button(ButtonPress, 6), false},
      {"wheel right", Button(ButtonRelease, 7), false},
      {"no move", MotionTo(200, 200), false},
      {"15 right and 15 down", MotionTo(215, 215), false},
      {"15 left and 15 up", MotionTo(185, 185), false},
      {"15 right and 15 up", MotionTo(215, 185), false},
      {"15 left and 15 down", MotionTo(185, 215), false},
      {"16 right", MotionTo(216, 200), true},
      {"16 left", MotionTo(184, 200), true},
      {"16 down", MotionTo(200, 216), true},
      {"16 up", MotionTo(200, 184), true},
      {"another program takes the focus", Focus(FocusOut, NotifyNormal, NotifyNonlinear), false},
      {"the window manager moves the focus under the grab",
       Focus(FocusOut, NotifyWhileGrabbed, NotifyNonlinear), false},
      {"exposure", OfType(Expose), false},
  };
  for (const Case& c : cases) {
    // The pointer was at 200, 200 on the root window when the window appeared.
    ExitOnInputRule rule({200, 200});
    const std::optional<InputEvent> input = InputEventFromX(c.Event, KeyboardGrab::Held);
    EXPECT_EQ(input && rule.Ends(*input), c.Ends) << c.What;
  }
}

}  // namespace
