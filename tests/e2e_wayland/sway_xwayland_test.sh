#!/usr/bin/env bash
# /S under sway's Xwayland (--x11): the compositor's window manager takes the X focus back from
# the full-screen window soon after it appears, which once ended the screensaver by itself.
# Without input it now keeps running; a key ends it.
source "$(dirname "$0")/wayland_lib.sh"
start_sway

for run in 1 2 3; do
  start_benthorix --x11 /S
  wait_for_cover "x$run"
  sleep 4
  expect_running "run $run ended by itself, without input"
  kill "$PROGRAM_PID"
  expect_end 3 "SIGTERM did not end it"
  [ "$STATUS" = 0 ] || fail "SIGTERM ended it with status $STATUS"
done

start_benthorix --x11 /S
wait_for_cover key
# wtype brings a keyboard of its own with its own keymap: Xwayland takes a moment to load that,
# and drops a key that comes before.
as_user wtype -s 300 a
expect_end 3 "a key did not end it under Xwayland"
[ "$STATUS" = 0 ] || fail "ended with status $STATUS after a key"
echo "sway Xwayland: ok"
