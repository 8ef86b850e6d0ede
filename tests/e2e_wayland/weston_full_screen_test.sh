#!/usr/bin/env bash
# /S on weston, which has no layer shell: a full-screen xdg-shell toplevel on the output, frames
# presented one after another (a frame drawn small on software GL as an image in shared memory,
# in place of EGL's buffer) showing the scene lit, the right way up and moving, no fall back to
# X11, and SIGTERM ends it with status 0. Weston's headless backend has no virtual keyboard or
# pointer. Its screenshots of EGL's buffers from Mesa's software path come back empty under
# pixman, so the scene is looked at only in the images.
source "$(dirname "$0")/wayland_lib.sh"
start_weston
# A sea whose light comes from the top of the screen; two drawing threads, so that a frame at
# 1280x720 stays dear enough for the scale to stay below 1 however many cores are free.
SESSION_ENV=(BENTHORIX_SEED=2024 LP_NUM_THREADS=2)

start_logged_benthorix /S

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
wait_for 10 presented 20 image 1280x720 ||
  fail "no frames were presented as images: $(presented_buffers | uniq -c | tail -n3)"
weston_lit() { weston_grab first && [ "$(mean_brightness first)" -gt 3 ]; }
wait_for 20 weston_lit || fail "the screen stays black"
[ "$(magenta_pixels first)" = 0 ] || fail "the output is not covered"
upright first || fail "the top is no brighter than the bottom: upside down?"
weston_moving() {
  weston_grab first && sleep 0.5 && weston_grab second &&
    [ "$(differing_pixels first second)" -gt 1000 ]
}
wait_for 10 weston_moving || fail "the frames do not change"
end_by_sigterm
no_message_in_protocol_log
echo "weston full screen: ok"
