# Shared by the end-to-end tests of benthorix on X11. A test script sources this file with two
# arguments, the benthorix program and the x11_probe helper. It then owns a private Xvfb on a
# free display, a private settings folder, and the helpers below. Everything it starts is
# stopped by process id when the script ends.
#
# Message boxes: every box's text also goes to benthorix's standard error, which the tests
# read; a box is then closed as a user would, by focusing it and pressing Return (xdotool).

set -euo pipefail

BENTHORIX=$1
PROBE=$2
WORK=$(mktemp -d)
export XDG_CONFIG_HOME=$WORK/config
SETTINGS=$XDG_CONFIG_HOME/Quillmark/Benthorix.reg
# Mesa's software renderer draws GLX under Xvfb.
export LIBGL_ALWAYS_SOFTWARE=1
STARTED=()
PROGRAM_NAME=benthorix
WINDOW_WAIT=15
KEY_DELAY=50
source "$(dirname "${BASH_SOURCE[0]}")/../e2e_common/x_session.sh"

cleanup() {
  local pid
  for pid in "${STARTED[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${STARTED[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# start_xvfb [XVFB ARGUMENTS...]: a new Xvfb, which DISPLAY then names.
start_xvfb() {
  command -v Xvfb >/dev/null || fail "Xvfb is missing: run scripts/setup"
  command -v xdotool >/dev/null || fail "xdotool is missing: run scripts/setup"
  rm -f "$WORK/display"
  # -displayfd: Xvfb picks a free display and writes its number once it takes clients.
  # -noreset: windows that x11_probe leaves behind stay when the last client leaves.
  Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset "$@" \
    3>"$WORK/display" 2>"$WORK/xvfb.log" &
  STARTED+=("$!")
  wait_for 15 test -s "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(head -n1 "$WORK/display")"
}

# start_benthorix ARGUMENTS...: runs benthorix in the background; PROGRAM_PID is its id.
# BENTHORIX_PATH, when set, is the PATH benthorix alone gets.
start_benthorix() {
  PATH="${BENTHORIX_PATH:-$PATH}" "$BENTHORIX" "$@" >"$WORK/stdout" 2>"$WORK/stderr" &
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
}

# wait_for_frames WINDOW: waits until WINDOW's contents change: benthorix is drawing there.
wait_for_frames() {
  local before
  before=$(checksum "$1")
  wait_for 30 checksum_differs "$1" "$before" || fail "nothing was drawn in window $1"
}

# write_settings 'NAME=TYPE:DATA'...: a settings file holding these values, e.g. Jasnosc=dword:3.
write_settings() {
  mkdir -p "$(dirname "$SETTINGS")"
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix]\r\n'
    local entry
    for entry in "$@"; do printf '"%s"=%s\r\n' "${entry%%=*}" "${entry#*=}"; done
  } >"$SETTINGS"
}
