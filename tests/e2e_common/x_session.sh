# Helpers shared by the end-to-end tests that drive a program under a private Xvfb with xdotool
# (the X11 program and the Windows one under Wine). The sourcing library sets WORK (a private
# folder), PROGRAM_NAME (for failure reports), PROBE (the x11_probe helper), WINDOW_WAIT and
# KEY_DELAY, and sets PROGRAM_PID whenever it starts the program under test; the program's
# standard error goes to $WORK/stderr.

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$WORK/stderr" ]; then sed "s/^/  $PROGRAM_NAME stderr: /" "$WORK/stderr" >&2; fi
  exit 1
}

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

running() {
  local state
  state=$(cut -d' ' -f3 "/proc/$PROGRAM_PID/stat" 2>/dev/null) && [ "$state" != Z ]
}
ended() { ! running; }

# expect_end SECONDS WHY: the program must end within SECONDS; STATUS is then its exit status.
expect_end() {
  wait_for "$1" ended || fail "$2"
  STATUS=0
  wait "$PROGRAM_PID" || STATUS=$?
}

expect_running() {
  running || fail "$1"
}

# find_window TITLE: the id of the visible window with exactly this title, waiting WINDOW_WAIT s.
find_window() {
  timeout "$WINDOW_WAIT" xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}

# press_keys WINDOW KEYS...: gives WINDOW the keyboard focus and types KEYS.
press_keys() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" key --delay "$KEY_DELAY" "$@"
}

# dismiss_box CAPTION: closes the message box with this caption with Return, as a user would.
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
