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
# The headless seat has no keyboard until wtype brings its own: Xwayland takes it up a moment
# later, and a key that came before would reach nobody.
as_user wtype -s 1000 a
expect_end 3 "a key did not end it under Xwayland"
[ "$STATUS" = 0 ] || fail "ended with status $STATUS after a key"
# Where WAYLAND_DISPLAY names no compositor, /S says so in one line and runs on X11; --wayland
# there is an error.
user_command env WAYLAND_DISPLAY=nowhere "$BENTHORIX" /S
"${USER_COMMAND[@]}" >"$WORK/stdout" 2>"$WORK/stderr" &
PROGRAM_PID=$!
STARTED+=("$PROGRAM_PID")
wait_for_cover fallback
[ "$(cat "$WORK/stderr")" = "benthorix: no Wayland compositor answers on 'nowhere'; running on X11" ] ||
  fail "the fall back to X11 was not told in one line"
kill "$PROGRAM_PID"
expect_end 3 "SIGTERM did not end it"

STATUS=0
as_user env WAYLAND_DISPLAY=nowhere "$BENTHORIX" --wayland /S 2>"$WORK/stderr" || STATUS=$?
[ "$STATUS" = 1 ] || fail "--wayland without a compositor ended with status $STATUS"
grep -q "^benthorix: cannot run on Wayland: no Wayland compositor answers on 'nowhere'" \
  "$WORK/stderr" || fail "--wayland without a compositor did not say why"
echo "sway Xwayland: ok"
