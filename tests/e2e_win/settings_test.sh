#!/usr/bin/env bash
# The settings in Wine's registry: the first run leaves the key empty; the dialog's Save writes
# all seven DWORDs, with what the user changed and with stored values limited to the bars'
# ranges; Cancel, Esc, and Enter on the focused Cancel button write nothing; a value of the
# wrong type stops the screensaver before any window opens. The dialog leaves the cursor shown
# and the mouse free. A credit link that no browser can open says so in plain words.
source "$(dirname "$0")/e2e_lib.sh"

CAPTION="Screensaver configuration"
start_xvfb

# open_dialog: starts the program with no argument; DIALOG is then the dialog's window.
open_dialog() {
  start_scr
  DIALOG=$(find_window "$CAPTION") || fail "the dialog \"$CAPTION\" did not open"
  [ -n "$DIALOG" ] || fail "the dialog \"$CAPTION\" did not open"
}

# close_dialog KEYS...: types KEYS into the open dialog and waits for it to close.
close_dialog() {
  press_keys "$DIALOG" "$@"
  expect_end 30 "the dialog did not close after: $*"
  [ "$STATUS" -eq 0 ] || fail "exit status $STATUS after: $*"
}

# run_dialog KEYS...: opens the dialog, types KEYS into it and waits for it to close.
run_dialog() {
  open_dialog
  close_dialog "$@"
}

# expect_settings 'NAME TYPE DATA'...: the key holds exactly these values.
expect_settings() {
  local expected actual
  expected=$(printf '%s\n' "$@" | sort)
  actual=$(settings_values | sort)
  [ "$expected" = "$actual" ] || fail "the settings are
$actual
instead of
$expected"
}

echo "the first run makes the key, empty; closing without Save writes nothing"
delete_settings
open_dialog
expect_input_state "$CAPTION" "running 0 capture no cursor shown"
close_dialog Escape
settings_key_exists || fail "the first run did not make the settings key"
expect_settings
# The dialog opens with the focus on Cancel, so Enter cancels.
run_dialog Return
expect_settings

echo "Save writes all seven"
# Tab takes the focus to the brightness bar, Right moves it from 1 to 2, Enter saves.
run_dialog Tab Right Return
expect_settings "Jasnosc REG_DWORD 0x2" "Kolizje REG_DWORD 0x1" "Swiatla REG_DWORD 0x1" \
  "MaxWezy REG_DWORD 0x5" "MaxRobakow REG_DWORD 0x1e" "MaxDlWezy REG_DWORD 0x78" \
  "DymCoKtory REG_DWORD 0x1"

echo "stored values beyond the bars' ranges are saved as the bars show them"
wine reg add "$SETTINGS_KEY" /v MaxDlWezy /t REG_DWORD /d 5 /f >/dev/null
wine reg add "$SETTINGS_KEY" /v DymCoKtory /t REG_DWORD /d 40 /f >/dev/null
wine reg add "$SETTINGS_KEY" /v Kolizje /t REG_DWORD /d 2 /f >/dev/null
# Space on the collisions box turns it off.
run_dialog Tab Tab Tab space Return
expect_settings "Jasnosc REG_DWORD 0x2" "Kolizje REG_DWORD 0x0" "Swiatla REG_DWORD 0x1" \
  "MaxWezy REG_DWORD 0x5" "MaxRobakow REG_DWORD 0x1e" "MaxDlWezy REG_DWORD 0x16" \
  "DymCoKtory REG_DWORD 0xa"

echo "a value of the wrong type"
wine reg add "$SETTINGS_KEY" /v Jasnosc /t REG_SZ /d ab /f >/dev/null
start_scr /S
box=$(find_window Error) || fail "no error box appeared"
stderr_has "Invalid data type for 'Jasnosc'" || fail "the error does not name Jasnosc"
if xdotool search --name '^frmGlowny$' >/dev/null; then
  fail "the screensaver's window opened despite the error"
fi
press_keys "$box" Return
expect_end 30 "the program did not end after the error"
[ "$STATUS" -ne 0 ] || fail "the error ended the program with status 0"
delete_settings

echo "a credit link that no browser can open"
# Web addresses handed to a program that is not there, for this part alone: the prefix is shared
# with the other tests, so its classes are put back as they were.
wine reg export 'HKCR\https' "$WORK/https.reg" /y >/dev/null 2>&1 || fail "could not save the https class"
restore_https() { wine reg import "$WORK/https.reg" >/dev/null 2>&1; }
trap 'restore_https || true; cleanup' EXIT
wine reg add 'HKCR\https\shell\open\command' /ve /d '"C:\no-browser.exe" "%1"' /f >/dev/null 2>&1 ||
  fail "could not take the browser away"
open_dialog
# The credit line's label lies at 8,309 (257 x 13) of the client area, which Wine's top-level
# X window is, without a window manager.
xdotool mousemove --window "$DIALOG" 30 315 click 1
dismiss_box Benthorix
grep -qE "^benthorix: Cannot open https://[^ ]+: no web browser could open it\. Open the address in a browser\." \
  "$WORK/stderr" || fail "a link no browser opened was not said plainly: $(cat "$WORK/stderr")"
expect_running "a link no browser opened ended the dialog"
close_dialog Escape
restore_https || fail "could not put the https class back"
echo "PASS"
