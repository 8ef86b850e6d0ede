#!/usr/bin/env bash
# Start-up errors end the program with a message box (its text on standard error too) and a
# non-zero status: a missing or malformed preview handle, a handle that names no window, a
# setting stored with the wrong type, which stops even full screen before any window opens,
# and a display without GL.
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

expect_error "'12abc' is not a valid integer value" /P 12abc
expect_error "'' is not a valid integer value" /P
expect_error "'0x' is not a valid integer value" /p 0x
expect_error "'4000000' is not a window on this display" /P 4000000

write_settings 'Jasnosc="ab"'
start_benthorix /S
box=$(find_window Error) || fail "no message box for a string Jasnosc"
read -r top _ _ _ _ override <<<"$("$PROBE" top)"
[ "$top" = "$box" ] && [ "$override" = 0 ] || fail "a window other than the box is on top"
press_keys "$box" Return
expect_end 5 "a string Jasnosc did not end the program"
[ "$STATUS" != 0 ] || fail "a string Jasnosc ended with status 0"
stderr_has "Invalid data type for 'Jasnosc'" || fail "no word of the string Jasnosc"

rm "$SETTINGS"
start_xvfb -extension GLX
expect_error "Cant't Find A Suitable PixelFormat." /S
echo "start-up errors: ok"
