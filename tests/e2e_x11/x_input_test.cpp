// How X events on the full-screen window reach the exit rule. The keyboard grab itself sends
// focus events (mode NotifyGrab, then NotifyUngrab when it ends); those must not count as the
// focus changing, while another program taking the focus during the grab (NotifyWhileGrabbed)
// or without one (NotifyNormal) must.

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

TEST(InputEventFromX, FocusEventsCountUnlessTheGrabOrOurOwnWindowsCausedThem) {
  struct Case {
    const char* What;
    XEvent Event;
    bool Counts;
  };
  const Case cases[] = {
      {"our grab takes the focus", Focus(FocusIn, NotifyGrab, NotifyNonlinear), false},
      {"our grab ends", Focus(FocusOut, NotifyUngrab, NotifyNonlinear), false},
      {"focus moves inside our window", Focus(FocusOut, NotifyNormal, NotifyInferior), false},
      {"another program takes the focus during the grab",
       Focus(FocusOut, NotifyWhileGrabbed, NotifyNonlinear), true},
      {"another program takes the focus", Focus(FocusOut, NotifyNormal, NotifyNonlinear), true},
      {"the focus comes back", Focus(FocusIn, NotifyNormal, NotifyAncestor), true},
  };
  for (const Case& c : cases) {
    const std::optional<InputEvent> input = InputEventFromX(c.Event);
    EXPECT_EQ(input.has_value(), c.Counts) << c.What;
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
  const std::optional<InputEvent> move = InputEventFromX(motion);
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
    const std::optional<InputEvent> input = InputEventFromX(c.Event);
    ASSERT_TRUE(input) << "event type " << c.Event.type;
    EXPECT_EQ(input->Kind, c.Kind) << "event type " << c.Event.type;
  }
  EXPECT_FALSE(InputEventFromX(OfType(Expose)));
  EXPECT_FALSE(InputEventFromX(OfType(EnterNotify)));
}

// Every kind of X event, through the rule as the full-screen window asks it: key presses,
// focus taken by another program and moves of more than 15 pixels in any direction end the
// screensaver; buttons, the wheel, key releases, smaller moves and the grab's own focus events
// do not.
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
      {"another program takes the focus", Focus(FocusOut, NotifyNormal, NotifyNonlinear), true},
      {"our grab takes the focus", Focus(FocusIn, NotifyGrab, NotifyNonlinear), false},
      {"exposure", OfType(Expose), false},
  };
  for (const Case& c : cases) {
    // The pointer was at 200, 200 on the root window when the window appeared.
    ExitOnInputRule rule({200, 200});
    const std::optional<InputEvent> input = InputEventFromX(c.Event);
    EXPECT_EQ(input && rule.Ends(*input), c.Ends) << c.What;
  }
}

}  // namespace
