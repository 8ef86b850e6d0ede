#!/usr/bin/env bash
# /S: a full-screen window above the others, keyboard and pointer grabbed, the pointer not
# drawn, frames that change;
# the input rule: 15 pixels, buttons, the wheel and key releases leave it running, 16 pixels,
# a key press ends it. Another window taking the focus under the grab does not: every key still
# comes to the screensaver.
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

# A window that has the focus when the screensaver starts: taking the keyboard from it is the
# grab's own doing and must not end the screensaver.
other=$("$PROBE" create 100 80)
xdotool windowfocus --sync "$other"
xdotool mousemove --sync 200 200

start_benthorix /s further arguments are ignored
wait_for_frames root
read -r _ x y width height override <<<"$("$PROBE" top)"
[ "$x $y $width $height $override" = "0 0 640 480 1" ] ||
  fail "the topmost window is at $x,$y, $width x $height, override-redirect $override"
[ "$("$PROBE" grabbed)" = "1 1" ] || fail "pointer and keyboard are not both grabbed"
[ "$("$PROBE" cursor)" = hidden ] || fail "the pointer is drawn over the screensaver"
first=$(checksum root)
sleep 0.5
[ "$(checksum root)" != "$first" ] || fail "the frames do not change"
awk -v b="$(brightness root)" 'BEGIN { exit !(b > 1) }' || fail "the screen stays black"

xdotool mousemove --sync 215 215
xdotool mousemove --sync 185 185
xdotool click 1 click 4 click 5 keyup a
sleep 1
expect_running "ended by moves of 15 pixels, a click, the wheel or a key release"
xdotool mousemove 216 200
expect_end 3 "a move of 16 pixels did not end it"
[ "$STATUS" = 0 ] || fail "ended with status $STATUS after a move"

start_benthorix /S
wait_for_frames root
xdotool key a
expect_end 3 "a key press did not end it"
[ "$STATUS" = 0 ] || fail "ended with status $STATUS after a key press"

start_benthorix /S
wait_for_frames root
xdotool windowfocus --sync "$other"
sleep 1
expect_running "another window taking the focus under the grab ended it"
xdotool key a
expect_end 3 "a key press after a change of focus did not end it"
[ "$STATUS" = 0 ] || fail "ended with status $STATUS after a key press"
[ ! -s "$WORK/stderr" ] || fail "unexpected output on standard error"

# The signals that end a program from outside end it as input does, released and with status 0.
for signal in TERM INT HUP; do
  start_benthorix /S
  wait_for_frames root
  kill -s "$signal" "$PROGRAM_PID"
  expect_end 3 "SIG$signal did not end full screen"
  [ "$STATUS" = 0 ] || fail "SIG$signal ended full screen with status $STATUS"
done
echo "full screen: ok"
