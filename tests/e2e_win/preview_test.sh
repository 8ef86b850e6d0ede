#!/usr/bin/env bash
# /P under Wine, inside the window of a stand-in host (preview_host.exe): the screensaver's
# window becomes a child of the host's window and fills it, frames are drawn and presented in
# it, it neither tells the system a screensaver runs nor captures the mouse nor hides the
# cursor, input does not end it, and it ends with the host's window: its window goes with the
# host's, and the program ends within a second of that. A handle
# that is not a number is reported and ends the program.
#
# Wine shows no window of one process drawn inside a window of another (each process draws
# into its own windows' surfaces only), so the frames are seen through Wine's traces rather than
# on the screen: of the buffer swaps, and of GDI's copies of a whole image into the window (a
# frame drawn small by software GL, stretched on the processor, is shown that way). The preview
# is drawn small from its start, so its first second is images; then the scale may go up to 1.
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

# presented: the frames presented so far, swapped or copied in whole as an image.
image_copy="trace:bitblt:.* dst [^ ]* log=0,0 ${HOST_WIDTH}x${HOST_HEIGHT} "
presented() { grep -cE "wglSwapBuffers|$image_copy" "$WORK/stderr" || true; }
more_presented() { [ "$(presented)" -gt "$1" ]; }
# wait_for_presents: frames are presented, after everything that came before.
wait_for_presents() {
  local before
  for _ in 1 2; do
    before=$(presented)
    wait_for 30 more_presented "$before" || fail "no frames were presented in the preview"
  done
}

WINEDEBUG=+wgl,+bitblt start_scr /p "$HANDLE"
wait_for 30 embedded || fail "the preview window is not the host's child of its size:
$(host_children)"
wait_for_presents
grep -qE "$image_copy" "$WORK/stderr" || fail "no frame drawn small was shown as an image"

expect_input_state frmGlowny "running 0 capture no cursor shown"

HOST_WINDOW=$(find_window "Preview host") || fail "the host's window is not on the screen"
xdotool mousemove --window "$HOST_WINDOW" 5 5 mousemove 200 200 click 1 click 2 click 3 \
  click 4 click 5 key a key F10
wait_for_presents
expect_running "input ended the preview"

# The host's window goes. Wine's X11 driver first hides it and waits up to 2 s for a window
# manager to say it is withdrawn (Xvfb has none), then destroys it: what is measured runs from
# the destruction. The preview's window is the host's child and is destroyed with it, and the
# program ends from there, at once; a bound of a second tells that from a wait of its own.
poll_often() {  # SECONDS COMMAND...: as wait_for, looking every 5 ms
  local deadline=$(($(microseconds) + $1 * 1000000))
  shift
  until "$@"; do
    [ "$(microseconds)" -lt "$deadline" ] || return 1
    sleep 0.005
  done
}
host_destroyed() { tr -d '\r' <"$WORK/host_out" | grep -q '^destroyed'; }
echo destroy >&4
exec 4>&-
poll_often 30 host_destroyed || fail "the preview host did not destroy its window"
destroyed_at=$(microseconds)
poll_often 1 ended || fail "the preview still ran a second after the host's window was destroyed"
echo "the preview ended $((($(microseconds) - destroyed_at) / 1000)) ms after the host's window"
expect_end 1 "the preview did not end with the host's window"
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after the host's window went"
echo "PASS"
