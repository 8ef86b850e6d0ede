#!/usr/bin/env bash
# XScreenSaver's command line: --help and a bad option answer on the terminal and draw nothing;
# --root draws into $XSCREENSAVER_WINDOW with settings given for this run only, ignores input
# and ends with that window or on SIGTERM and SIGINT, cleanly; without $XSCREENSAVER_WINDOW it
# draws on the root window; --window opens a window of its own that its close box ends.
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

start_benthorix --help
expect_end 5 "--help did not end"
[ "$STATUS" = 0 ] || fail "--help ended with status $STATUS"
grep -q "^Usage: benthorix" "$WORK/stdout" || fail "no usage on standard output"

windows_before=$("$PROBE" children root)
start_benthorix -root --jellyfish 0
expect_end 5 "a bad value did not end the program"
[ "$STATUS" = 2 ] || fail "a bad value ended with status $STATUS"
[ "$(cat "$WORK/stderr")" = "benthorix: --jellyfish takes a whole number from 1 to 100, not '0'" ] ||
  fail "a bad value was not explained in one line"
[ "$("$PROBE" children root)" = "$windows_before" ] || fail "a bad value still made a window"
[ ! -e "$SETTINGS" ] || fail "a bad value created the settings file"

write_settings Jasnosc=dword:00000007 Swiatla=dword:00000001
cp "$SETTINGS" "$WORK/stored"
host=$("$PROBE" create 200 150)
XSCREENSAVER_WINDOW=$(printf '0x%x' "$host") start_benthorix --root --brightness 0 --no-lights
wait_for_frames "$host"
xdotool mousemove --sync 300 300 click 1 key a
sleep 0.5
expect_running "input ended --root"
"$PROBE" destroy "$host"
expect_end 5 "--root did not end when its window was destroyed"
[ "$STATUS" = 0 ] || fail "--root ended with status $STATUS"
cmp -s "$SETTINGS" "$WORK/stored" || fail "the settings given for one run were saved"

# XScreenSaver ends its hack with SIGTERM; Ctrl+C sends SIGINT. Both end it as asked.
for signal in TERM INT; do
  host=$("$PROBE" create 160 120)
  XSCREENSAVER_WINDOW=$host start_benthorix -root
  wait_for_frames "$host"
  kill -s "$signal" "$PROGRAM_PID"
  expect_end 5 "-root did not end on SIG$signal"
  [ "$STATUS" = 0 ] || fail "-root ended with status $STATUS on SIG$signal"
  [ ! -s "$WORK/stderr" ] || fail "-root complained on SIG$signal"
  "$PROBE" destroy "$host"
done

start_benthorix -root
wait_for_frames root
kill -s TERM "$PROGRAM_PID"
expect_end 5 "-root on the root window did not end on SIGTERM"
[ "$STATUS" = 0 ] || fail "-root on the root window ended with status $STATUS"

start_benthorix -window
window=$(find_window Benthorix) || fail "-window showed no window"
[ -n "$window" ] || fail "-window showed no window"
wait_for_frames "$window"
"$PROBE" close "$window"
expect_end 5 "closing the window did not end -window"
[ "$STATUS" = 0 ] || fail "-window ended with status $STATUS"
echo "XScreenSaver's command line: ok"
