#!/usr/bin/env bash
# /S on sway, natively: a layer surface covering the output with frames that change, the
# pointer hidden; 15 pixels of pointer movement leave it running, a key (wtype) or a move of
# more than 15 pixels from where the pointer first was ends it, as do the signals. (The rule's
# exact bounds are the exit rule's unit tests.)
source "$(dirname "$0")/wayland_lib.sh"
start_sway

# The pointer waits at 400,300 before the screensaver starts: that is where it first is.
as_user "$POINTER" 400 300
start_logged_benthorix /S
wait_for_cover first
wait_for_light first
# The sea comes up out of the dark slowly at first: frames half a second apart may differ in
# only a few pixels then.
frames_change() { grab first && sleep 0.5 && grab second && [ "$(differing_pixels first second)" -gt 1000 ]; }
wait_for 10 frames_change || fail "the frames do not change"
expect_running "ended without input"

# The headless seat has a pointer again only while the helper runs, and a busy client hears of
# it a moment later: the pointer stays at 400,300 until the screensaver has been told it entered,
# so that this is the first place it hears of.
mkfifo "$WORK/moves"
as_user "$POINTER" <"$WORK/moves" &
STARTED+=("$!")
exec {MOVES}>"$WORK/moves"
entered() { echo "400 300" >&"$MOVES" && grep -q 'wl_pointer@[0-9]*\.enter(' "$WORK/protocol.log"; }
wait_for 10 entered || fail "the screensaver never heard of the pointer"
for position in "415 315" "385 285" "415 285"; do
  echo "$position" >&"$MOVES"
  sleep 0.25
done
sleep 0.5
expect_running "moves of 15 pixels from where the pointer first was ended it"
echo "430 300" >&"$MOVES"
expect_end 3 "a move of 30 pixels did not end it"
exec {MOVES}>&-
[ "$STATUS" = 0 ] || fail "ended with status $STATUS after a move"

start_benthorix /S
wait_for_cover third
# The headless seat has no keyboard until wtype brings its own: the screensaver asks for the
# keyboard once the seat has one, and a key that came before would reach nobody.
as_user wtype -s 1000 a
expect_end 3 "a key did not end it"
[ "$STATUS" = 0 ] || fail "ended with status $STATUS after a key"

for signal in TERM INT HUP; do
  start_benthorix /S
  wait_for_cover signal
  kill -s "$signal" "$PROGRAM_PID"
  expect_end 3 "SIG$signal did not end it"
  [ "$STATUS" = 0 ] || fail "SIG$signal ended it with status $STATUS"
done
[ ! -s "$WORK/stderr" ] || fail "unexpected output on standard error"
echo "sway full screen: ok"
