#!/usr/bin/env bash
# /S under Wine: one window covers the whole screen and frames reach it; the system is told a
# screensaver runs, the mouse is captured and the cursor hidden; the pointer may wander 15
# pixels on each axis from where it was when the window appeared, and 16 ends the screensaver;
# button presses and the wheel do not end it, a key press does.
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb
delete_settings

# The topmost window is the screensaver's once it covers the screen: it does within a few frames.
covers_screen() {
  local _ x y width height
  read -r _ x y width height _ <<<"$("$PROBE" top)"
  [ "$x $y $width $height" = "0 0 640 480" ]
}

echo "pointer slack"
xdotool mousemove 100 100
start_scr /S
wait_for_frames
wait_for 30 covers_screen || fail "the topmost window is not the whole screen: $("$PROBE" top)"
expect_input_state frmGlowny "running 1 capture yes cursor hidden"
[ "$("$PROBE" cursor)" = hidden ] || fail "the screen shows the pointer over the screensaver"
for position in "115 115" "85 85" "115 85" "100 100"; do
  # Each move is handled before the frames that follow it.
  xdotool mousemove $position
  wait_for_frames
  expect_running "a move to $position, 15 pixels or less from 100 100, ended the screensaver"
done
xdotool mousemove 116 100
expect_end 30 "a move of 16 pixels did not end the screensaver"
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after the pointer moved"

echo "keys and buttons"
wait_for 30 bash -c "[ \"\$(\"$PROBE\" pixels root | cut -d' ' -f2)\" = 0.0 ]" ||
  fail "the screen was not left black after the screensaver ended"
start_scr /s
wait_for_frames
xdotool click 1 click 3 click 4 click 5
wait_for_frames
expect_running "a mouse button or the wheel ended the screensaver"
xdotool key a
expect_end 30 "a key press did not end the screensaver"
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after a key press"
echo "PASS"
