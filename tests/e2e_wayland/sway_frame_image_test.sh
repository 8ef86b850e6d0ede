#!/usr/bin/env bash
# On software GL a frame is drawn small, and on Wayland it reaches the screen as an image in
# shared memory, stretched on the processor, in place of EGL's buffer: the screen shows the
# scene, lit, the right way up and moving, as it does when GL stretches it
# (BENTHORIX_GL_STRETCH=1, EGL's buffers only). Where the render scale goes to 1 and back, EGL's
# buffers follow the images on the same surface and the images follow EGL's, and the scene stays
# on show; on two outputs each surface gets images of its own.
source "$(dirname "$0")/wayland_lib.sh"
start_sway
# A sea whose light comes from the top of the screen; two drawing threads, as on a small
# machine, so that a frame at 1280x720 stays dear enough for the scale to stay below 1 however
# many cores this machine has free (the governor goes by the time a frame takes).
SESSION_ENV=(BENTHORIX_SEED=2024 LP_NUM_THREADS=2)

# shows_the_scene NAME: covered, lit, the right way up, and moving.
shows_the_scene() {
  wait_for_cover "$1"
  wait_for_light "$1"
  upright "$1" || fail "$1: the top is no brighter than the bottom: upside down? \
($(band_brightness "$1" North) against $(band_brightness "$1" South))"
  moving() { grab "$1_a" && sleep 0.5 && grab "$1_b" && [ "$(differing_pixels "$1_a" "$1_b")" -gt 1000 ]; }
  wait_for 10 moving "$1" || fail "$1: the frames do not change"
}

start_logged_benthorix /S
shows_the_scene image
wait_for 10 presented 20 image 1280x720 || fail "no frames were presented as images"
end_by_sigterm

SESSION_ENV+=(BENTHORIX_GL_STRETCH=1)
start_logged_benthorix /S
shows_the_scene gl_stretch
wait_for 10 presented 20 egl 1280x720 || fail "GL's stretch presented no frames through EGL"
! presented 1 image 1280x720 || fail "BENTHORIX_GL_STRETCH=1 still presented images"
end_by_sigterm
SESSION_ENV=(BENTHORIX_SEED=2024 LP_NUM_THREADS=2)

# A small output makes frames cheap: from one half, where it starts, the scale goes up to 1 and
# EGL's buffers follow the images. The output grown to 1280x720 makes them dear again: the scale
# comes down, and the images follow EGL's buffers.
swaymsg_ output HEADLESS-1 resolution 320x180
start_logged_benthorix /S
wait_for 20 presented 1 image 320x180 || fail "the small output was shown no image"
egl_after_image() { presented_buffers | awk '$2 == "image" { seen = 1 } seen && $2 == "egl" { found = 1 } END { exit !found }'; }
wait_for 30 egl_after_image || fail "EGL never presented after the images: $(presented_buffers | uniq -c | tail -n3)"
wait_for_cover small
wait_for_light small
swaymsg_ output HEADLESS-1 resolution 1280x720
wait_for 30 presented 1 egl 1280x720 || fail "the grown output was not drawn by EGL"
image_after_egl() { presented_buffers | awk '$3 == "1280x720" && $2 == "egl" { seen = 1 } seen && $2 == "image" { found = 1 } END { exit !found }'; }
wait_for 30 image_after_egl || fail "no image came after EGL's frames: $(presented_buffers | uniq -c | tail -n3)"
wait_for_cover grown
wait_for_light grown
moving() { grab grown_a && sleep 0.5 && grab grown_b && [ "$(differing_pixels grown_a grown_b)" -gt 1000 ]; }
wait_for 10 moving || fail "after the images came back the frames do not change"
expect_running "changing between images and EGL ended it"
end_by_sigterm

# Two outputs: the second surface's frame is drawn with its own view and shown in an image of
# its own.
swaymsg_ create_output
swaymsg_ output HEADLESS-2 resolution 1280x720 position 1280 0
start_logged_benthorix /S
wait_for_cover two
wait_for_light two
images_on_each() {
  [ "$(presented_buffers | awk '$2 == "image" { n[$1]++ } END { for (s in n) if (n[s] >= 10) k++; print k + 0 }')" = 2 ]
}
wait_for 20 images_on_each || fail "not every output was shown images: $(presented_buffers | sort | uniq -c)"
end_by_sigterm
no_message_in_protocol_log
echo "sway frame images: ok"
