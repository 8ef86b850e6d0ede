#!/usr/bin/env bash
# /S on weston, which has no layer shell: a full-screen xdg-shell toplevel on the output, frames
# presented one after another, no fall back to X11, and SIGTERM ends it with status 0. Weston's
# headless backend has no virtual keyboard or pointer, and its screenshots of a full-screen
# surface under pixman come back empty: the protocol log shows what was drawn instead.
source "$(dirname "$0")/wayland_lib.sh"
start_weston

user_command env WAYLAND_DEBUG=client "$BENTHORIX" /S
"${USER_COMMAND[@]}" >"$WORK/stdout" 2>"$WORK/protocol.log" &
PROGRAM_PID=$!
STARTED+=("$PROGRAM_PID")

frames() { grep -c 'wl_surface@[0-9]*.commit()' "$WORK/protocol.log" || true; }
drawing() { [ "$(frames)" -ge 20 ]; }
wait_for 20 drawing || fail "only $(frames) frames were presented"
expect_running "ended without input"
grep -q 'xdg_toplevel@[0-9]*.set_fullscreen(wl_output@' "$WORK/protocol.log" ||
  fail "no full-screen toplevel was asked for"
grep -q 'xdg_toplevel@[0-9]*.configure(1280, 720,' "$WORK/protocol.log" ||
  fail "weston did not make the toplevel the output's size"
grep -q 'create_buffer(new id wl_buffer@[0-9]*, [0-9]*, 1280, 720,' "$WORK/protocol.log" ||
  fail "no buffer of the output's size was drawn"
kill "$PROGRAM_PID"
expect_end 3 "SIGTERM did not end it"
[ "$STATUS" = 0 ] || fail "SIGTERM ended it with status $STATUS"
! grep -q '^benthorix:' "$WORK/protocol.log" || fail "$(grep '^benthorix:' "$WORK/protocol.log")"
echo "weston full screen: ok"
