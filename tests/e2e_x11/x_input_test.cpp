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

}  // namespace
