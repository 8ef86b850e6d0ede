// The rule that ends the full-screen screensaver on input, as every platform uses it.

#include <gtest/gtest.h>

#include "host/exit_on_input.h"

namespace {

struct Case {
  const char* What;
  InputEvent Event;
  bool Ends;
};

InputEvent MoveTo(std::int32_t x, std::int32_t y) { return {InputKind::PointerMoved, {x, y}}; }
InputEvent Just(InputKind kind) { return {kind, {}}; }

TEST(ExitOnInputRule, EndsOnMovesBeyondFifteenPixelsAndKeyPressesOnly) {
  ExitOnInputRule rule({100, 200});
  const Case cases[] = {
      {"no move", MoveTo(100, 200), false},
      {"15 right and 15 down", MoveTo(115, 215), false},
      {"15 left and 15 up", MoveTo(85, 185), false},
      {"16 right", MoveTo(116, 200), true},
      {"16 left", MoveTo(84, 200), true},
      {"16 down", MoveTo(100, 216), true},
      {"16 up", MoveTo(100, 184), true},
      {"far off, past any 32-bit overflow", MoveTo(INT32_MIN, INT32_MAX), true},
      {"button press", Just(InputKind::ButtonPressed), false},
      {"button release", Just(InputKind::ButtonReleased), false},
      {"wheel", Just(InputKind::WheelTurned), false},
      {"key release", Just(InputKind::KeyReleased), false},
      {"system key", Just(InputKind::SystemKeyPressed), false},
      {"key press", Just(InputKind::KeyPressed), true},
      {"activation or focus change", Just(InputKind::ActivationChanged), true},
  };
  for (const Case& c : cases) EXPECT_EQ(rule.Ends(c.Event), c.Ends) << c.What;
}

TEST(ExitOnInputRule, SmallMovesDoNotShiftTheReferencePoint) {
  ExitOnInputRule rule({0, 0});
  // Each step is small, but the pointer drifts: the start point stays where it was.
  for (int x = 0; x <= 15; ++x) EXPECT_FALSE(rule.Ends(MoveTo(x, 0)));
  EXPECT_TRUE(rule.Ends(MoveTo(16, 0)));
  EXPECT_EQ(rule.StartPoint().X, 0);
}

// Where the system cannot say where the pointer was as the window appeared, the first move
// is the reference; before it, keys still end the screensaver.
TEST(ExitOnInputRule, UnknownStartIsTakenFromTheFirstMove) {
  ExitOnInputRule rule = ExitOnInputRule::WithStartUnknown();
  EXPECT_FALSE(rule.Ends(MoveTo(5000, -3000)));
  EXPECT_EQ(rule.StartPoint().X, 5000);
  EXPECT_FALSE(rule.Ends(MoveTo(5015, -2985)));
  EXPECT_TRUE(rule.Ends(MoveTo(5016, -3000)));

  ExitOnInputRule keyFirst = ExitOnInputRule::WithStartUnknown();
  EXPECT_TRUE(keyFirst.Ends({InputKind::KeyPressed, {}}));
}

}  // namespace
