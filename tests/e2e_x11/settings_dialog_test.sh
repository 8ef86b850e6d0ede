#!/usr/bin/env bash
# The settings dialog opens for anything but /S and /P. It shows the stored values (limited to
# each bar's range), Save writes all seven, and Cancel, Escape, Enter on the focused Cancel
# button and the close box write nothing. A failed save leaves the dialog open. The credit
# link starts xdg-open with the address as its one argument; a missing xdg-open, or one that finds
# no browser, is reported in plain words, and xdg-open's own output stays out of sight.
# The pointer stays drawn over the dialog.
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

Title="Screensaver configuration"

# setting NAME: the stored value's text after the '=', such as dword:00000016.
setting() { grep -a "^\"$1\"=" "$SETTINGS" | tr -d '\r' | cut -d= -f2; }

open_dialog() {
  start_benthorix "$@"
  DIALOG=$(find_window "$Title") || fail "benthorix $* showed no dialog"
  [ -n "$DIALOG" ] || fail "benthorix $* showed no dialog"
}

expect_closed_unchanged() {
  expect_end 5 "$1 did not close the dialog"
  [ "$STATUS" = 0 ] || fail "$1 ended with status $STATUS"
  cmp -s "$SETTINGS" "$WORK/stored" || fail "$1 changed the settings"
}

# Out of range: the length bar starts at 22 and the bubble bar ends at 10.
write_settings Jasnosc=dword:00000003 Kolizje=dword:00000002 MaxDlWezy=dword:00000005 \
  DymCoKtory=dword:00000028
cp "$SETTINGS" "$WORK/stored"

open_dialog
read -r _ _ width height _ <<<"$("$PROBE" geometry "$DIALOG")"
[ "$width x $height" = "369 x 325" ] || fail "the dialog is $width x $height"
# No --sync: the pointer may already stand there, and xdotool would wait for a move.
xdotool mousemove --window "$DIALOG" 100 100
[ "$("$PROBE" cursor)" = shown ] || fail "the pointer is hidden over the dialog"
press_keys "$DIALOG" Return  # Cancel has the focus
expect_closed_unchanged "Enter on the Cancel button"

open_dialog /c
press_keys "$DIALOG" Escape
expect_closed_unchanged "Escape"

# An option it does not know opens the dialog too, and one line says so.
open_dialog -r
[ "$(cat "$WORK/stderr")" = "benthorix: '-r' is not an option (benthorix --help lists them); the settings dialog opens instead." ] ||
  fail "an unknown option was not named in one line: $(cat "$WORK/stderr")"
"$PROBE" close "$DIALOG"
expect_closed_unchanged "the close box"

# Through the tab order from Cancel: the brightness bar (page step 2 and line step 1 take it
# from 3 to 6), Save, the collisions box (Space clears it), the lights box, the caterpillar bar
# (5 to 4), the jellyfish bar (End: 100), the length bar (shown at 22, one step: 23); Enter
# there saves. The bubble bar is left alone and saved as shown: 10.
open_dialog /S:123
press_keys "$DIALOG" Tab Page_Down Right Tab Tab space Tab Tab Left Tab End Tab Right Return
expect_end 5 "Save did not close the dialog"
[ "$STATUS" = 0 ] || fail "Save ended with status $STATUS"
for expected in Jasnosc=dword:00000006 Kolizje=dword:00000000 Swiatla=dword:00000001 \
  MaxWezy=dword:00000004 MaxRobakow=dword:00000064 MaxDlWezy=dword:00000017 \
  DymCoKtory=dword:0000000a; do
  name=${expected%%=*}
  [ "$name=$(setting "$name")" = "$expected" ] || fail "saved $name=$(setting "$name"), not $expected"
done

# A folder that cannot be made: the save fails, the dialog says so and stays open.
rm -rf "$XDG_CONFIG_HOME"
mkdir -p "$XDG_CONFIG_HOME"
touch "$XDG_CONFIG_HOME/Quillmark"
open_dialog
press_keys "$DIALOG" Tab Return
dismiss_box Error
stderr_has "Failed to create key" || fail "a failed save said nothing"
sleep 0.3
expect_running "a failed save closed the dialog"
press_keys "$DIALOG" Escape
expect_end 5 "Escape after a failed save did not close the dialog"
[ "$STATUS" = 0 ] || fail "ended with status $STATUS after a failed save"

# A file that is not a registry export, and one too large to be read: the dialog shows the
# defaults, standard error says why, and Save asks first; Escape there keeps the file and the
# dialog, Enter replaces the whole file.
for unread in "not a registry export" "too large"; do
  rm -rf "$XDG_CONFIG_HOME"
  mkdir -p "$(dirname "$SETTINGS")"
  if [ "$unread" = "too large" ]; then
    { printf 'Windows Registry Editor Version 5.00\n\n'
      printf '[HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix]\n"MaxRobakow"=dword:00000005\n'
      head -c 1100000 /dev/zero | tr '\0' ';'; printf '\n'; } >"$SETTINGS"
    said="benthorix: The settings file $SETTINGS is $(stat -c %s "$SETTINGS") bytes long, over the 1 MiB a settings file may be; using the default settings."
  else
    printf 'notes, not settings\n' >"$SETTINGS"
    said="benthorix: The settings file $SETTINGS is not a registry export; using the default settings."
  fi
  cp "$SETTINGS" "$WORK/stored"
  open_dialog
  [ "$(cat "$WORK/stderr")" = "$said" ] || fail "the unreadable file ($unread) was not reported in one line"
  press_keys "$DIALOG" Tab Return
  question=$(find_window Benthorix) || fail "Save did not ask before replacing the file ($unread)"
  press_keys "$question" Escape
  sleep 0.3
  expect_running "declining the replacement closed the dialog ($unread)"
  cmp -s "$SETTINGS" "$WORK/stored" || fail "declining the replacement still changed the file ($unread)"
  press_keys "$DIALOG" Tab Return
  question=$(find_window Benthorix) || fail "the second Save did not ask ($unread)"
  press_keys "$question" Return
  expect_end 5 "Save did not close the dialog after the replacement ($unread)"
  [ "$(setting MaxRobakow)" = dword:0000001e ] || fail "the replacing Save did not write the defaults ($unread)"
  ! grep -q 'notes\|;;' "$SETTINGS" || fail "the replacing Save kept what it could not read ($unread)"
done

# The credit link, with a stand-in xdg-open that records its arguments.
mkdir -p "$WORK/bin" "$WORK/nothing"
cat >"$WORK/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$#" "\$@" >"$WORK/opened"
SCRIPT
chmod +x "$WORK/bin/xdg-open"
# No --sync: the pointer may already stand there, and xdotool would wait for a move.
click_link() { xdotool mousemove --window "$DIALOG" 30 315 click 1; }
opened() { [ -s "$WORK/opened" ]; }

BENTHORIX_PATH="$WORK/bin" open_dialog
click_link
wait_for 5 opened || fail "the link did not start xdg-open"
[ "$(sed -n 1p "$WORK/opened")" = 1 ] || fail "xdg-open got $(sed -n 1p "$WORK/opened") arguments"
grep -qE '^https?://[^ ]+$' <(sed -n 2p "$WORK/opened") || fail "xdg-open got no address"
sleep 0.5
[ ! -s "$WORK/stderr" ] || fail "an opened link said something: $(cat "$WORK/stderr")"
press_keys "$DIALOG" Escape
expect_end 5 "Escape did not close the dialog after the link"

# An xdg-open that finds no browser: what it prints goes nowhere, and the dialog says in plain
# words that the address could not be opened, naming it, and goes on.
mkdir -p "$WORK/nobrowser"
cat >"$WORK/nobrowser/xdg-open" <<'SCRIPT'
#!/bin/sh
for n in 1 2 3 4 5 6 7 8; do echo "xdg-open: trying browser $n: not found" >&2; done
echo "xdg-open: no method available for opening '$1'"
exit 3
SCRIPT
chmod +x "$WORK/nobrowser/xdg-open"
BENTHORIX_PATH="$WORK/nobrowser:/usr/bin:/bin" open_dialog
click_link
dismiss_box Benthorix
grep -qE "^benthorix: Cannot open https?://[^ ]+: no web browser could open it\. Open the address in a browser\.$" \
  "$WORK/stderr" || fail "a link no browser opened was not said plainly: $(cat "$WORK/stderr")"
[ "$(wc -l <"$WORK/stderr")" = 1 ] || fail "xdg-open's own words reached standard error: $(cat "$WORK/stderr")"
! grep -q "xdg-open" "$WORK/stdout" || fail "xdg-open's own words reached standard output"
sleep 0.3
expect_running "a link no browser opened ended the dialog"
press_keys "$DIALOG" Escape
expect_end 5 "Escape did not close the dialog after a link no browser opened"

# Without xdg-open the click says so, naming the address, and the dialog goes on.
BENTHORIX_PATH="$WORK/nothing" open_dialog
click_link
dismiss_box Benthorix
stderr_has "xdg-open was not found. Install xdg-utils" || fail "a missing xdg-open went unsaid"
grep -qE "^benthorix: Cannot open https?://" "$WORK/stderr" || fail "the address was not named"
sleep 0.3
expect_running "a missing xdg-open ended the dialog"
press_keys "$DIALOG" Escape
expect_end 5 "Escape did not close the dialog without xdg-open"
echo "settings dialog: ok"
