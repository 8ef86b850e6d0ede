#!/usr/bin/env bash
# /P under Wine, inside the window of a stand-in host (preview_host.exe): the screensaver's
# window becomes a child of the host's window and fills it, frames are drawn and presented in
# it, it neither tells the system a screensaver runs nor captures the mouse nor hides the
# cursor, input does not end it, and it ends when the host's window is destroyed. A handle
# that is not a number is reported and ends the program.
#
# Wine shows no window of one process drawn inside a window of another (each process draws
# into its own windows' surfaces only), so the frames are seen through Wine's trace of the
# buffer swaps rather than on the screen.
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb
delete_settings

echo "a handle that is not a number"
start_scr /P 12ab
dismiss_box Error
expect_end 30 "a bad preview handle did not end the program"
[ "$STATUS" -ne 0 ] || fail "a bad preview handle ended with status 0"
stderr_has "'12ab' is not a valid integer value" || fail "no error naming the bad handle"

echo "inside the host's window"
mkfifo "$WORK/host_requests"
wine "$PREVIEW_HOST" <"$WORK/host_requests" >"$WORK/host_out" 2>"$WORK/host_err" &
HOST_PID=$!
STARTED+=("$HOST_PID")
exec 4>"$WORK/host_requests"
wait_for 30 test -s "$WORK/host_out" || fail "the preview host did not start"
read -r HANDLE HOST_WIDTH HOST_HEIGHT < <(head -n1 "$WORK/host_out" | tr -d '\r')

# host_children: the host's child windows as the host sees them, "CLASS WIDTH HEIGHT" a line.
answers() { grep -c '^end' "$WORK/host_out" || true; }
answered() { [ "$(answers)" -gt "$1" ]; }
host_children() {
  local before
  before=$(answers)
  echo children >&4
  wait_for 10 answered "$before" || fail "the preview host did not answer"
  tr -d '\r' <"$WORK/host_out" | awk -v n="$before" '/^end/ { block++; next } block == n'
}
embedded() { host_children | grep -qx "TfrmGlowny $HOST_WIDTH $HOST_HEIGHT"; }

swaps() { grep -c 'wglSwapBuffers' "$WORK/stderr" || true; }
more_swaps() { [ "$(swaps)" -gt "$1" ]; }
# wait_for_swaps: frames are presented, after everything that came before.
wait_for_swaps() {
  local before
  for _ in 1 2; do
    before=$(swaps)
    wait_for 30 more_swaps "$before" || fail "no frames were presented in the preview"
  done
}

WINEDEBUG=+wgl start_scr /p "$HANDLE"
wait_for 30 embedded || fail "the preview window is not the host's child of its size:
$(host_children)"
wait_for_swaps

expect_input_state frmGlowny "running 0 capture no cursor shown"

HOST_WINDOW=$(find_window "Preview host") || fail "the host's window is not on the screen"
xdotool mousemove --window "$HOST_WINDOW" 5 5 mousemove 200 200 click 1 click 2 click 3 \
  click 4 click 5 key a key F10
wait_for_swaps
expect_running "input ended the preview"

echo destroy >&4
exec 4>&-
expect_end 30 "the preview did not end with the host's window"
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after the host's window went"
echo "PASS"
