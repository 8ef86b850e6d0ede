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

  explicit ExitOnInputRule(ScreenPoint start) : Start(start), StartKnown(true) {}

  // For when the system cannot say where the pointer is as the window appears: the first
  // pointer move becomes the reference point (and does not end the screensaver); keys and
  // activation changes end it as usual.
  static ExitOnInputRule WithStartUnknown() { return ExitOnInputRule(); }

  // True when the event ends the screensaver. Once known, the reference point never moves:
  // many small moves that add up to more than the slack end it too.
  bool Ends(const InputEvent& event);

  ScreenPoint StartPoint() const { return Start; }

 private:
  ExitOnInputRule() = default;

  ScreenPoint Start;
  bool StartKnown = false;
};
