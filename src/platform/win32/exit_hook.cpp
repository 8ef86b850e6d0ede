#include "platform/win32/exit_hook.h"

std::optional<InputEvent> InputEventOf(const MSG& message) {
  switch (message.message) {
    case WM_MOUSEMOVE: {
      // Client coordinates, as the rule's reference point is (the full-screen window may start
      // left of or above the primary monitor). Read as unsigned 16-bit numbers, so a capture's
      // negative positions count as far away.
      InputEvent event{InputKind::PointerMoved, {}};
      event.Pointer.X = LOWORD(message.lParam);
      event.Pointer.Y = HIWORD(message.lParam);
      return event;
    }
    case WM_KEYDOWN:
      return InputEvent{InputKind::KeyPressed, {}};
    case WM_KEYUP:
      return InputEvent{InputKind::KeyReleased, {}};
    case WM_SYSKEYDOWN:
      return InputEvent{InputKind::SystemKeyPressed, {}};
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return InputEvent{InputKind::ButtonPressed, {}};
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      return InputEvent{InputKind::ButtonReleased, {}};
    case WM_MOUSEWHEEL:
      return InputEvent{InputKind::WheelTurned, {}};
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
      return InputEvent{InputKind::ActivationChanged, {}};
    default:
      return std::nullopt;
  }
}

bool EndsScreenSaver(ExitOnInputRule& rule, const MSG& message) {
  const std::optional<InputEvent> event = InputEventOf(message);
  return event && rule.Ends(*event);
}
