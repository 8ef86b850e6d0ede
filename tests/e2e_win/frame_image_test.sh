#!/usr/bin/env bash
# /S under Wine's software GL at 1280x720, with the default settings, as a user without a
# graphics card runs it: the renderer is seen as software, so the scene is drawn small, stretched
# on the processor and copied into the window by GDI in place of the buffer swap. On the screen
# it is the scene, upright (as GL's own stretch shows the same world at the same moment), and it
# moves. With BENTHORIX_GL_STRETCH=1, GL stretches and swaps as before, and no image is copied.
#
# Which way a frame went is read from Wine's traces: a window-sized BitBlt for each image, a
# wglSwapBuffers for each swap.
source "$(dirname "$0")/e2e_lib.sh"

XVFB_SCREEN=1280x720x24 start_xvfb
delete_settings
export BENTHORIX_SEED=2024

# The copies of a whole 1280x720 image into a 1280x720 window, and the swaps, so far.
image_copies() {
  grep -c 'trace:bitblt:.* log=0,0 1280x720 .* dst [^ ]* log=0,0 1280x720 ' "$WORK/stderr" || true
}
swaps() { grep -c 'wglSwapBuffers' "$WORK/stderr" || true; }
more_image_copies() { [ "$(image_copies)" -gt "$1" ]; }
more_swaps() { [ "$(swaps)" -gt "$1" ]; }

# shoot NAME: the screen, SHOT_AT seconds after the program started (the world's pace is the
# clock's, so two runs of one seed show nearly the same sea at the same moment).
SHOT_AT=20
shoot() {
  local wait=$((STARTED_AT + SHOT_AT * 1000000 - $(microseconds)))
  [ "$wait" -gt 0 ] || fail "$1: the frames took more than $SHOT_AT s to start"
  sleep "$(awk -v w="$wait" 'BEGIN { printf "%.3f", w / 1e6 }')"
  import -window root "$WORK/$1.png"
}
psnr() { compare -metric PSNR "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }

# end_scr: a key press ends the run, with status 0.
end_scr() {
  xdotool key a
  expect_end 30 "a key press did not end the screensaver"
  [ "$STATUS" -eq 0 ] || fail "exit status $STATUS after a key press"
}

echo "drawn small, shown as an image"
# Two of llvmpipe's threads, as on a small machine: with every core of a large one, a frame at
# full size could fit the budget, and the governor would rightly go up to scale 1.
STARTED_AT=$(microseconds)
LP_NUM_THREADS=2 WINEDEBUG=+bitblt,+wgl start_scr /S
wait_for_frames
before=$(image_copies)
wait_for 30 more_image_copies $((before + 30)) ||
  fail "no frames were shown as images (only $(image_copies) copies, $(swaps) swaps): is Wine's GL
not seen as software? $(grep -m1 -i 'renderer' "$WORK/stderr" || true)"
swaps_before=$(swaps)
shoot image
sleep 1
import -window root "$WORK/image_later.png"
[ "$(swaps)" -eq "$swaps_before" ] || fail "frames drawn small were swapped as well as shown"
[ "$(convert "$WORK/image.png" -format '%[fx:mean > 0.01]' info:)" = 1 ] ||
  fail "the image shown is black"
[ "$(psnr "$WORK/image.png" "$WORK/image_later.png")" != inf ] ||
  fail "the image shown stands still"
end_scr

echo "stretched by GL"
STARTED_AT=$(microseconds)
BENTHORIX_GL_STRETCH=1 BENTHORIX_RENDER_SCALE=0.5 WINEDEBUG=+bitblt,+wgl start_scr /S
wait_for_frames
before=$(swaps)
wait_for 30 more_swaps $((before + 30)) || fail "GL's stretch: the frames were not swapped"
shoot stretched
[ "$(image_copies)" -eq 0 ] || fail "GL's stretch: $(image_copies) frames were shown as images"
end_scr

# Upright: the image is far closer to GL's frame as it stands than turned upside down. The two
# runs are a moment apart, so not equal: on a quiet machine they come within 60 dB, but on a busy
# one the second run's first frame may come later and its sea be a step further on (37 dB has
# been seen). A flipped image is near 31 dB, and a black or foreign one far below.
convert "$WORK/image.png" -flip "$WORK/image_flipped.png"
upright=$(psnr "$WORK/image.png" "$WORK/stretched.png")
flipped=$(psnr "$WORK/image_flipped.png" "$WORK/stretched.png")
echo "PSNR against GL's stretch: $upright dB upright, $flipped dB flipped"
awk -v u="$upright" -v f="$flipped" 'BEGIN { exit !(u >= 34 && u >= f + 5) }' ||
  fail "the image is not the scene GL shows, upright ($upright dB; $flipped dB flipped)"
echo "PASS"
