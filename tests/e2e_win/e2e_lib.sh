# Shared by the Wine tests of Benthorix.scr. A test script sources this file with two arguments,
# the Windows build folder (Benthorix.scr and the helpers preview_host.exe and window_probe.exe)
# and the x11_probe helper of the native build, and runs with WINEPREFIX naming a prefix made by
# make_prefix.sh. It then owns a private Xvfb on a free display and the helpers below. Everything
# it starts is stopped by process id when the script ends, and it waits for the prefix's Wine
# server to go, so that the next test starts one of its own on its own display.
#
# Message boxes: every box's text also goes to the program's standard error, which the tests
# read; a box is closed as a user would, by focusing it and pressing Return (xdotool).

set -euo pipefail

WINDOWS_BUILD=$1
PROBE=$2
SCR=$WINDOWS_BUILD/Benthorix.scr
PREVIEW_HOST=$WINDOWS_BUILD/preview_host.exe
WORK=$(mktemp -d)
STARTED=()
XVFB_PID=
PROGRAM_NAME=Benthorix.scr
WINDOW_WAIT=30
KEY_DELAY=100
source "$(dirname "${BASH_SOURCE[0]}")/../e2e_common/x_session.sh"

: "${WINEPREFIX:?WINEPREFIX must name the prefix made by make_prefix.sh}"
export WINEDEBUG=-all
# No prompts to install Wine's .NET and browser engine.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine's OpenGL goes through GLX to Mesa's software renderer.
export LIBGL_ALWAYS_SOFTWARE=1

cleanup() {
  local pid
  for pid in "${STARTED[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${STARTED[@]}"; do wait "$pid" 2>/dev/null || true; done
  # The server ends by itself a few seconds after its last program; its display must outlive it.
  timeout 60 wineserver -w 2>/dev/null || true
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

WINDOW_PROBE=$WINDOWS_BUILD/window_probe.exe
for file in "$SCR" "$PREVIEW_HOST" "$WINDOW_PROBE"; do
  [ -f "$file" ] || fail "$file is missing: build the Windows tree first (scripts/test does)"
done
[ -f "$WINEPREFIX/system.reg" ] || fail "no Wine prefix in $WINEPREFIX: run make_prefix.sh first"

# start_xvfb: a new Xvfb of XVFB_SCREEN (default 640x480x24), which DISPLAY then names. The
# previous test's Wine server, if still there, belongs to another display: wait for it to go
# first.
start_xvfb() {
  command -v Xvfb >/dev/null || fail "Xvfb is missing: run scripts/setup"
  command -v xdotool >/dev/null || fail "xdotool is missing: run scripts/setup"
  timeout 60 wineserver -w 2>/dev/null || true
  rm -f "$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-640x480x24}" -nolisten tcp -noreset 3>"$WORK/display" \
    2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  wait_for 15 test -s "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(head -n1 "$WORK/display")"
}

# start_scr ARGUMENTS...: runs Benthorix.scr in the background; PROGRAM_PID is its id (Wine runs
# the Windows program in the process it was started as).
start_scr() {
  wine "$SCR" "$@" >"$WORK/stdout" 2>"$WORK/stderr" &
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
}

screen_not_black() { [ "$(brightness root)" != "0.0" ]; }

# wait_for_frames: waits until the screen shows something and then changes twice: the program
# is drawing, and has handled every message that came before.
wait_for_frames() {
  wait_for 60 screen_not_black || fail "the screen stayed black"
  local before
  for _ in 1 2; do
    before=$(checksum root)
    wait_for 30 checksum_differs root "$before" || fail "the picture on the screen stands still"
  done
}

# expect_input_state TITLE STATE: how the program of the window titled TITLE holds the input,
# as window_probe prints it, on one line: "running 1 capture yes cursor hidden" is a
# screensaver that told the system it runs, captured the mouse and hid the cursor.
expect_input_state() {
  local state
  state=$(wine "$WINDOW_PROBE" input "$1" | tr -d '\r' | paste -sd' ') ||
    fail "the input state of \"$1\" could not be read: $state"
  [ "$state" = "$2" ] || fail "\"$1\" holds the input as \"$state\", not \"$2\""
}

# The settings, in the prefix's registry.
SETTINGS_KEY='HKCU\Software\Quillmark\Benthorix'
delete_settings() { wine reg delete 'HKCU\Software\Quillmark' /f >/dev/null 2>&1 || true; }
# settings_values: the key's values, one "NAME TYPE DATA" a line; fails when the key is missing.
settings_values() {
  wine reg query "$SETTINGS_KEY" 2>/dev/null | tr -d '\r' | awk 'NF == 3 { print $1, $2, $3 }'
}
settings_key_exists() { wine reg query "$SETTINGS_KEY" >/dev/null 2>&1; }
