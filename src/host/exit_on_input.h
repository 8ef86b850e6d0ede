#pragma once
// When the full-screen screensaver ends on the user's input. The platform layer turns its own
// events into InputEvent and asks Ends(); it starts the rule with the pointer position at the
// moment the window appeared, and feeds it only events that came after that moment.

#include <cstdint>

struct ScreenPoint {
  std::int32_t X = 0;  // screen pixels
  std::int32_t Y = 0;
};

// Past-tense names: X's headers define KeyPress, ButtonPress and the like as macros.
enum class InputKind {
  PointerMoved,       // Pointer holds the new position, in the same coordinates as the start
  ButtonPressed,
  ButtonReleased,
  WheelTurned,
  KeyPressed,
  KeyReleased,
  SystemKeyPressed,    // Windows' Alt combinations and F10; X has no such kind of key press
  ActivationChanged,  // the program or its window gained or lost activation or keyboard focus
};

struct InputEvent {
  InputKind Kind = InputKind::PointerMoved;
  ScreenPoint Pointer;  // PointerMoved only
};

class ExitOnInputRule {
 public:
  // A pointer may wander this far on each axis without ending the screensaver, so that a desk
  // that shakes or a mouse that drifts does not wake the screen.
  static constexpr std::int32_t PointerSlack = 15;  // pixels

  explicit ExitOnInputRule(ScreenPoint start) : Start(start) {}

  // True when the event ends the screensaver. The reference point never moves: many small
  // moves that add up to more than the slack end it too.
  bool Ends(const InputEvent& event) const;

  ScreenPoint StartPoint() const { return Start; }

 private:
  ScreenPoint Start;
};
