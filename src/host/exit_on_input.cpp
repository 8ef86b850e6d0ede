/*
 * Weighs each input event against a remembered pointer position; button, wheel, key-release and
 * system-key events, like moves within the slack, let the screensaver run on.
 */
#include "host/exit_on_input.h"

namespace {

// 64-bit so that no pair of 32-bit coordinates can overflow the difference.
std::int64_t Distance(std::int32_t a, std::int32_t b) {
  const std::int64_t d = std::int64_t{a} - std::int64_t{b};
  return d < 0 ? -d : d;
}

}  // namespace

bool ExitOnInputRule::Ends(const InputEvent& event) {
  switch (event.Kind) {
    case InputKind::PointerMoved:
      if (!StartKnown) {
        Start = event.Pointer;
        StartKnown = true;
        return false;
      }
      // Each axis is judged alone, slack included: from (100, 100), a move to (115, 115) is
      // tolerated, one to (116, 100) ends it.
      return Distance(event.Pointer.X, Start.X) > PointerSlack ||
             Distance(event.Pointer.Y, Start.Y) > PointerSlack;
    case InputKind::KeyPressed:
    case InputKind::ActivationChanged:
      return true;
    case InputKind::ButtonPressed:
    case InputKind::ButtonReleased:
    case InputKind::WheelTurned:
    case InputKind::KeyReleased:
    case InputKind::SystemKeyPressed:
      return false;
  }
  return false;
}
