#!/usr/bin/env bash
# --idle on sway: once the seat has been idle for the time given, the screensaver covers the
# output; a key ends that showing, and after another idle spell it shows again. It never ends
# the watch itself, and SIGTERM ends the watch and the showing with it.
source "$(dirname "$0")/wayland_lib.sh"
start_sway

grab_shows_background() { grab uncovered && [ "$(magenta_pixels uncovered)" -gt 0 ]; }

start_benthorix --idle 2s
WATCH_PID=$PROGRAM_PID
sleep 1
grab before
[ "$(magenta_pixels before)" -gt 0 ] || fail "the screensaver showed before the desktop was idle"
wait_for_cover shown
# The headless seat has no keyboard until wtype brings its own: the screensaver asks for the
# keyboard once the seat has one, and a key that came before would reach nobody.
as_user wtype -s 1000 a
wait_for 5 grab_shows_background || fail "a key did not end the showing"
kill -0 "$WATCH_PID" || fail "the watch ended with the showing"
wait_for_cover again
kill "$WATCH_PID"
PROGRAM_PID=$WATCH_PID
expect_end 3 "SIGTERM did not end the watch"
[ "$STATUS" = 0 ] || fail "SIGTERM ended the watch with status $STATUS"
wait_for 5 grab_shows_background || fail "the showing outlived the watch"
echo "sway idle: ok"
