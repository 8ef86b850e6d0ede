/*
 * Turns a raw X event into the input event that the exit rule judges, or into nothing; no state is
 * kept between calls, so the caller says each time whether the keyboard is grabbed.
 */
#include "platform/x11/x_input.h"

namespace {

// Buttons 4 to 7 are the wheel's four directions; X reports a turn as a press and a release.
bool IsWheelButton(unsigned int button) { return button >= 4 && button <= 7; }

// FocusIn and FocusOut give the same result, so the caller cannot tell gaining the focus from
// losing it.
std::optional<InputEvent> FocusChange(const XFocusChangeEvent& focus, KeyboardGrab grab) {
  if (grab == KeyboardGrab::Held) return std::nullopt;
  if (focus.mode == NotifyGrab || focus.mode == NotifyUngrab) return std::nullopt;
  if (focus.detail == NotifyInferior) return std::nullopt;
  return InputEvent{InputKind::ActivationChanged, {}};
}

}  // namespace

std::optional<InputEvent> InputEventFromX(const XEvent& event, KeyboardGrab grab) {
  switch (event.type) {
    case MotionNotify:
      return InputEvent{InputKind::PointerMoved, {event.xmotion.x_root, event.xmotion.y_root}};
    case ButtonPress:
      // One wheel notch gives WheelTurned twice, for its press and its release; button 1 gives
      // ButtonPressed here and ButtonReleased below.
      return InputEvent{IsWheelButton(event.xbutton.button) ? InputKind::WheelTurned
                                                             : InputKind::ButtonPressed,
                        {}};
    case ButtonRelease:
      return InputEvent{IsWheelButton(event.xbutton.button) ? InputKind::WheelTurned
                                                             : InputKind::ButtonReleased,
                        {}};
    case KeyPress:
      return InputEvent{InputKind::KeyPressed, {}};
    case KeyRelease:
      return InputEvent{InputKind::KeyReleased, {}};
    case FocusIn:
    case FocusOut:
      return FocusChange(event.xfocus, grab);
    default:
      return std::nullopt;
  }
}
