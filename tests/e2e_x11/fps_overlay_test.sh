#!/usr/bin/env bash
# -fps: the frame rate and the drawing load, read off the screen in the lower-left corner as a
# person would read them (tesseract on a screenshot); without -fps that corner says nothing.
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb
command -v tesseract >/dev/null || fail "tesseract is missing: run scripts/setup"
command -v import >/dev/null || fail "imagemagick is missing: run scripts/setup"

# corner_text WINDOW: what tesseract reads in the lower-left quarter of the window, turned to
# dark text on light, as it reads best. The text is pure white on a box that darkens the scene
# to at most 40 %, so keeping only the near-white pixels leaves the letters alone whatever the
# scene behind them shows; the pixel font is then enlarged block by block and softened, since
# tesseract reads smooth strokes far better than square steps (it took ':' for '?').
corner_text() {
  import -window "$1" "$WORK/shot.png"
  convert "$WORK/shot.png" -gravity SouthWest -crop 50%x25%+0+0 +repage \
    -colorspace Gray -threshold 90% -negate \
    -filter point -resize 400% -blur 0x3 "$WORK/corner.png"
  tesseract "$WORK/corner.png" - --psm 6 2>/dev/null | tr '\n' ' '
}
corner_reads_fps() {
  TEXT=$(corner_text "$1")
  [[ $TEXT =~ FPS:\ *[0-9]+\.[0-9] ]] && [[ $TEXT =~ Load:\ *[0-9]+\.[0-9]\ *% ]]
}

# show_in_window OPTIONS...: benthorix -root in a new 400 x 300 window, drawing; HOST is it.
show_in_window() {
  HOST=$("$PROBE" create 400 300)
  XSCREENSAVER_WINDOW=$HOST start_benthorix -root "$@"
  wait_for_frames "$HOST"
}

show_in_window -fps
wait_for 30 corner_reads_fps "$HOST" || fail "no frame rate in the lower-left corner: '$TEXT'"
kill -s TERM "$PROGRAM_PID"
expect_end 5 "-root -fps did not end on SIGTERM"
"$PROBE" destroy "$HOST"

show_in_window
sleep 2  # the overlay, had it been there, would have shown its first figures by now
TEXT=$(corner_text "$HOST")
[[ ! $TEXT =~ FPS|Load ]] || fail "without -fps the corner reads '$TEXT'"
echo "-fps overlay: ok"
