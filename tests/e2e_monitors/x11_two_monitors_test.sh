#!/usr/bin/env bash
# benthorix /S on two monitors: one window covers both exactly; each monitor shows the scene and
# it moves; "each" (the default) draws the same view on both, "span" one view across them, from
# the settings file or from -monitors for this run only; the exit rule still ends it.
source "$(dirname "$0")/../e2e_x11/e2e_lib.sh"
source "$(dirname "$0")/two_monitors.sh"
start_two_monitors
STARTED+=("$TWO_MONITORS_PID")

# run_and_check ARRANGEMENT ARGUMENTS...: starts /S and checks the window and the halves.
run_and_check() {
  local arrangement=$1
  shift
  echo "$arrangement: benthorix $*"
  xdotool mousemove --sync 600 300
  start_benthorix "$@"
  wait_for 60 covers_screen || fail "$arrangement: the topmost window is $("$PROBE" top)"
  expect_both_halves_drawn
  if [ "$arrangement" = each ]; then expect_same_halves; else expect_different_halves; fi
  expect_running "$arrangement: it ended by itself"
}
covers_screen() {
  local _ x y width height override
  read -r _ x y width height override <<<"$("$PROBE" top)"
  [ "$x $y $width $height $override" = "0 0 2560 720 1" ]
}

run_and_check each /S
xdotool mousemove 616 300
expect_end 30 "a move of 16 pixels did not end it"
[ "$STATUS" = 0 ] || fail "ended with status $STATUS after a move"

write_settings 'Monitors=dword:00000001'
run_and_check span /S
xdotool key a
expect_end 30 "a key press did not end it"
[ "$STATUS" = 0 ] || fail "ended with status $STATUS after a key press"

# The option holds for this run only: the stored span stays.
write_settings 'Monitors=dword:00000000'
run_and_check span /S -monitors span
xdotool key a
expect_end 30 "a key press did not end it"
grep -q '"Monitors"=dword:00000000' "$SETTINGS" || fail "-monitors changed the settings file"
write_settings 'Monitors=dword:00000001'
run_and_check each /S -monitors each
xdotool key a
expect_end 30 "a key press did not end it"
[ ! -s "$WORK/stderr" ] || fail "unexpected output on standard error"
echo "two monitors: ok"
