# Shared by the Wine tests of Benthorix.scr. A test script sources this file with two arguments,
# the Windows build folder (Benthorix.scr, preview_host.exe) and the x11_probe helper of the
# native build, and runs with WINEPREFIX naming a prefix made by make_prefix.sh. It then owns a
# private Xvfb on a free display and the helpers below. Everything it starts is stopped by
# process id when the script ends, and it waits for the prefix's Wine server to go, so that the
# next test starts one of its own on its own display.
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

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$WORK/stderr" ]; then sed 's/^/  Benthorix.scr stderr: /' "$WORK/stderr" >&2; fi
  exit 1
}

for file in "$SCR" "$PREVIEW_HOST"; do
  [ -f "$file" ] || fail "$file is missing: build the Windows tree first (scripts/test does)"
done
[ -f "$WINEPREFIX/system.reg" ] || fail "no Wine prefix in $WINEPREFIX: run make_prefix.sh first"

microseconds() { echo "${EPOCHREALTIME//[^0-9]/}"; }

# wait_for SECONDS COMMAND...: true as soon as COMMAND succeeds, false when time runs out.
wait_for() {
  local deadline=$(($(microseconds) + $1 * 1000000))
  shift
  until "$@"; do
    [ "$(microseconds)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# start_xvfb: a new Xvfb, which DISPLAY then names. The previous test's Wine server, if still
# there, belongs to another display: wait for it to go first.
start_xvfb() {
  command -v Xvfb >/dev/null || fail "Xvfb is missing: run scripts/setup"
  command -v xdotool >/dev/null || fail "xdotool is missing: run scripts/setup"
  timeout 60 wineserver -w 2>/dev/null || true
  rm -f "$WORK/display"
  Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$WORK/display" \
    2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  wait_for 15 test -s "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(head -n1 "$WORK/display")"
}

# start_scr ARGUMENTS...: runs Benthorix.scr in the background; SCR_PID is its id (Wine runs
# the Windows program in the process it was started as).
start_scr() {
  wine "$SCR" "$@" >"$WORK/stdout" 2>"$WORK/stderr" &
  SCR_PID=$!
  STARTED+=("$SCR_PID")
}

running() {
  local state
  state=$(cut -d' ' -f3 "/proc/$SCR_PID/stat" 2>/dev/null) && [ "$state" != Z ]
}
ended() { ! running; }

# expect_end SECONDS WHY: the program must end within SECONDS; STATUS is then its exit status.
expect_end() {
  wait_for "$1" ended || fail "$2"
  STATUS=0
  wait "$SCR_PID" || STATUS=$?
}

expect_running() {
  running || fail "$1"
}

# find_window TITLE: the id of the visible window with exactly this title, waiting up to 30 s.
find_window() {
  timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}

# press_keys WINDOW KEYS...: gives WINDOW the keyboard focus and types KEYS.
press_keys() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" key --delay 100 "$@"
}

# dismiss_box CAPTION: closes the message box with this caption with Return.
dismiss_box() {
  local box
  box=$(find_window "$1") || fail "no message box \"$1\" appeared"
  [ -n "$box" ] || fail "no message box \"$1\" appeared"
  press_keys "$box" Return
}

stderr_has() { grep -qF -- "$1" "$WORK/stderr"; }

checksum() { "$PROBE" pixels "$1" | cut -d' ' -f1; }
brightness() { "$PROBE" pixels "$1" | cut -d' ' -f2; }
checksum_differs() { [ "$(checksum "$1")" != "$2" ]; }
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

# The settings, in the prefix's registry.
SETTINGS_KEY='HKCU\Software\Quillmark\Benthorix'
delete_settings() { wine reg delete 'HKCU\Software\Quillmark' /f >/dev/null 2>&1 || true; }
# settings_values: the key's values, one "NAME TYPE DATA" a line; fails when the key is missing.
settings_values() {
  wine reg query "$SETTINGS_KEY" 2>/dev/null | tr -d '\r' | awk 'NF == 3 { print $1, $2, $3 }'
}
settings_key_exists() { wine reg query "$SETTINGS_KEY" >/dev/null 2>&1; }
