#!/usr/bin/env bash
# A frame drawn small is shown as an image where the window's pixels are 32-bit words, and
# stretched by GL where they are not: on a 16-bit screen /S still shows frames that change, the
# scale held at one half so that the small path is taken on every frame.
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb -screen 0 640x480x16

# lit ROOT: the screen is brighter than black on average (the first frames are black by design,
# and a loaded machine takes a while to reach the first lit one).
lit() { awk -v b="$(brightness root)" 'BEGIN { exit !(b > 1) }'; }

BENTHORIX_RENDER_SCALE=0.5 start_benthorix /S
wait_for_frames root
wait_for 30 lit || fail "a 16-bit screen stays black"
first=$(checksum root)
sleep 0.5
[ "$(checksum root)" != "$first" ] || fail "the frames do not change on a 16-bit screen"
expect_running "ended on a 16-bit screen"
kill -s TERM "$PROGRAM_PID"
expect_end 5 "did not end on SIGTERM"
echo "frame image on a 16-bit screen: ok"
