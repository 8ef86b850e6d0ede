#!/usr/bin/env bash
# Start-up errors. /S and /P end with a message box (its text on standard error too) and a
# non-zero status: a missing or malformed preview handle, a handle that names no window, a
# setting stored with the wrong type, which stops even full screen before any window opens, and
# a display without GL. The modes XScreenSaver drives, and -window, show no box: the same errors
# are lines on standard error and status 1, with nobody needed to close anything. SIGTERM,
# SIGINT and SIGHUP end the program at once even while a box is up.
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

expect_error() {
  local text=$1
  shift
  start_benthorix "$@"
  dismiss_box Error
  expect_end 5 "benthorix $* did not end after its message"
  [ "$STATUS" != 0 ] || fail "benthorix $* ended with status 0"
  stderr_has "$text" || fail "benthorix $* did not say: $text"
}

# expect_plain_error TEXT ARGUMENTS...: ends by itself with status 1 and exactly TEXT on
# standard error; a box would hold it until someone closed it.
expect_plain_error() {
  local text=$1
  shift
  start_benthorix "$@"
  expect_end 10 "benthorix $* did not end by itself (a box?)"
  [ "$STATUS" = 1 ] || fail "benthorix $* ended with status $STATUS"
  [ "$(cat "$WORK/stderr")" = "benthorix: $text" ] ||
    fail "benthorix $* did not say in one line: $text"
}

# signal_ends_box SIGNAL STATUS WHY: the program has a box up; SIGNAL ends it within a second.
signal_ends_box() {
  find_window Error >/dev/null || fail "no box before SIG$1: $3"
  kill -s "$1" "$PROGRAM_PID"
  expect_end 1 "SIG$1 did not end the program while a box was up: $3"
  [ "$STATUS" = "$2" ] || fail "SIG$1 ended the program with status $STATUS: $3"
}

expect_error "'12abc' is not a valid integer value" /P 12abc
expect_error "'0x' is not a valid integer value" /p 0x
expect_error "'4000000' is not a window on this display" /P 4000000
# /P with nothing after it: the message, and on a second line what /P expects.
start_benthorix /P
dismiss_box Error
expect_end 5 "/P alone did not end after its message"
[ "$(sed -n 1p "$WORK/stderr")" = "benthorix: '' is not a valid integer value" ] ||
  fail "/P alone did not say it had no handle"
sed -n 2p "$WORK/stderr" | grep -q "^benthorix: /P takes the X window .*decimal.*0x" ||
  fail "/P alone did not say what /P takes"

expect_plain_error "'0x12345678' is not a window on this display" --window-id 0x12345678
expect_plain_error "'0' is not a window on this display" --window-id 0
XSCREENSAVER_WINDOW=0x12345678 expect_plain_error "'0x12345678' is not a window on this display" --root
DISPLAY=:9999 expect_plain_error 'Cannot open the X display ":9999" named by DISPLAY.' --window

for signal in TERM INT HUP; do
  start_benthorix /P 0x12345678
  signal_ends_box "$signal" 1 "/P of a window that is not there"
done

write_settings 'Jasnosc="ab"'
start_benthorix /S
box=$(find_window Error) || fail "no message box for a string Jasnosc"
read -r top _ _ _ _ override <<<"$("$PROBE" top)"
[ "$top" = "$box" ] && [ "$override" = 0 ] || fail "a window other than the box is on top"
press_keys "$box" Return
expect_end 5 "a string Jasnosc did not end the program"
[ "$STATUS" != 0 ] || fail "a string Jasnosc ended with status 0"
stderr_has "Invalid data type for 'Jasnosc'" || fail "no word of the string Jasnosc"
start_benthorix /S
signal_ends_box TERM 1 "/S with a string Jasnosc"
start_benthorix --window
expect_end 10 "-window with a string Jasnosc did not end by itself (a box?)"
[ "$STATUS" = 1 ] || fail "-window with a string Jasnosc ended with status $STATUS"
stderr_has "benthorix: Invalid data type for 'Jasnosc'" || fail "-window did not say why"
# XScreenSaver's modes never read the stored settings: the same file does not stop them.
host=$("$PROBE" create 160 120)
start_benthorix --window-id "$host"
wait_for_frames "$host"
kill -s TERM "$PROGRAM_PID"
expect_end 5 "-window-id did not end on SIGTERM"
[ "$STATUS" = 0 ] || fail "-window-id ended with status $STATUS"
"$PROBE" destroy "$host"

rm "$SETTINGS"
# The settings dialog has nothing to lose that a signal should wait for.
start_benthorix
find_window "Screensaver configuration" >/dev/null || fail "no settings dialog"
kill -s HUP "$PROGRAM_PID"
expect_end 1 "SIGHUP did not end the settings dialog"
[ "$STATUS" = 0 ] || fail "SIGHUP ended the settings dialog with status $STATUS"

# Without GL: the classic words, and on the next line plain ones.
start_xvfb -extension GLX
NoGl="Cant't Find A Suitable PixelFormat.
benthorix: The display offers no OpenGL to draw with: Benthorix needs a graphics driver with OpenGL."
start_benthorix /S
dismiss_box Error
expect_end 5 "/S without GL did not end after its message"
[ "$STATUS" = 1 ] || fail "/S without GL ended with status $STATUS"
[ "$(cat "$WORK/stderr")" = "benthorix: $NoGl" ] || fail "/S without GL did not say: $NoGl"
start_benthorix /S
signal_ends_box INT 1 "/S without GL"
expect_plain_error "$NoGl" --root
echo "start-up errors: ok"
