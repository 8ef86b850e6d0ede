#!/usr/bin/env bash
# Benthorix.scr /S under Wine on two monitors: the window covers both exactly; each monitor
# shows the scene and it moves; "each" (Monitors 0, the default) draws the same view on both,
# "span" (Monitors 1) one view across them; the exit rule still ends it.
source "$(dirname "$0")/../e2e_win/e2e_lib.sh"
source "$(dirname "$0")/two_monitors.sh"
# The previous test's Wine server belongs to another display: wait for it to go first.
timeout 60 wineserver -w 2>/dev/null || true
start_two_monitors
XVFB_PID=$TWO_MONITORS_PID  # stopped after the Wine server, like the other tests' Xvfb

covers_screen() {
  local _ x y width height
  read -r _ x y width height _ <<<"$("$PROBE" top)"
  [ "$x $y $width $height" = "0 0 2560 720" ]
}

# run_and_check ARRANGEMENT: starts /S and checks the window and the halves.
run_and_check() {
  echo "$1"
  xdotool mousemove 600 300
  start_scr /S
  wait_for 60 covers_screen || fail "$1: the topmost window is $("$PROBE" top)"
  expect_both_halves_drawn
  if [ "$1" = each ]; then expect_same_halves; else expect_different_halves; fi
  expect_running "$1: it ended by itself"
}

delete_settings
run_and_check each
xdotool mousemove 616 300
expect_end 30 "a move of 16 pixels did not end it"
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after the pointer moved"

wine reg add "$SETTINGS_KEY" /v Monitors /t REG_DWORD /d 1 /f >/dev/null
run_and_check span
xdotool key a
expect_end 30 "a key press did not end it"
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after a key press"
delete_settings
echo "PASS"
