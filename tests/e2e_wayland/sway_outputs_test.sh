#!/usr/bin/env bash
# Several outputs on sway: every one covered, each with its own view (the same picture on two
# outputs of one size) or one view spanned across them (two different pictures), as the
# Monitors setting says; a scale-2 output gets a buffer of twice its logical size; an output
# that comes while it runs is covered too, and one that goes leaves the run going.
source "$(dirname "$0")/wayland_lib.sh"
start_sway
# Small outputs for each and span: quick to draw and to grab, so that a busy machine still gets
# many tries at a grab of one moment.
swaymsg_ output HEADLESS-1 resolution 640x360 position 0 0
swaymsg_ create_output
swaymsg_ output HEADLESS-2 resolution 640x360 position 640 0
write_settings() {
  mkdir -p "$(dirname "$SETTINGS")"
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quillmark\\Benthorix]\r\n"Monitors"=dword:%s\r\n' \
    "$1" >"$SETTINGS"
  [ -z "${AS_USER[*]}" ] || chown -R 65534:65534 "$WORK/home/config"
}

# same_picture_on_both: whether the two outputs show the same picture. The screensaver is
# stopped (SIGSTOP) for the grab, so that what the outputs show stands still; each output's
# surface is presented a moment after the one before, and a stop that falls between the two
# leaves two moments of the world on show: the test then lets it run a little and tries again.
same_picture_on_both() {
  kill -STOP "$PROGRAM_PID"
  grab both
  kill -CONT "$PROGRAM_PID"
  convert "$SHOTS/both.png" -crop 640x360+0+0 +repage "$SHOTS/left.png"
  convert "$SHOTS/both.png" -crop 640x360+640+0 +repage "$SHOTS/right.png"
  PIXELS_APART=$(compare -metric AE "$SHOTS/left.png" "$SHOTS/right.png" null: 2>&1 || true)
  echo "pixels apart: $PIXELS_APART" >>"$WORK/apart.log"
  [ "$PIXELS_APART" = 0 ]
}

write_settings 0  # each
start_benthorix /S
wait_for_cover each
wait_for_light each
wait_for 30 same_picture_on_both ||
  fail "each output does not show its own full view: $(tail -n3 "$WORK/apart.log")"
end_by_sigterm

write_settings 1  # span
start_benthorix /S
wait_for_cover span
wait_for_light span
# While the sea is still coming up out of the dark, the two halves may differ in few pixels.
halves_apart() { ! same_picture_on_both && [ "$PIXELS_APART" -gt 5000 ]; }
wait_for 20 halves_apart ||
  fail "the spanned view's halves differ in only $PIXELS_APART pixels"
for attempt in 1 2 3; do
  ! same_picture_on_both || fail "the spanned view shows the same picture on both outputs"
  sleep 0.2
done
end_by_sigterm

swaymsg_ output HEADLESS-1 resolution 1280x720 position 0 0
swaymsg_ output HEADLESS-2 resolution 1280x720 position 1280 0

# A third output while it runs, then scale 2 on the first: both covered at every pixel. The
# protocol log says what size of buffer the scale-2 output gets.
write_settings 0
user_command env WAYLAND_DEBUG=client "$BENTHORIX" /S
"${USER_COMMAND[@]}" >"$WORK/stdout" 2>"$WORK/protocol.log" &
PROGRAM_PID=$!
STARTED+=("$PROGRAM_PID")
wait_for_cover two
swaymsg_ create_output
swaymsg_ output HEADLESS-3 resolution 640x480 position 2560 0
wait_for_cover three
swaymsg_ output HEADLESS-1 scale 2
sleep 0.5
wait_for_cover scaled
# At scale 2 the first output is 640x360 in the layout and still 1280x720 in pixels: its surface
# must take the scale and keep buffers of 1280x720 (Mesa's software path hands them over as
# shared memory, whose buffers the log shows with their size), not fall to 640x360.
grab scaled_output HEADLESS-1
[ "$(magenta_pixels scaled_output)" = 0 ] || fail "the scale-2 output is not covered"
scaled_surface=$(grep -o 'wl_surface@[0-9]*.set_buffer_scale(2)' "$WORK/protocol.log" | head -n1)
[ -n "$scaled_surface" ] || fail "no surface took the output's scale 2"
after_scale=$(sed -n "/${scaled_surface%%.*}.set_buffer_scale(2)/,\$p" "$WORK/protocol.log")
! grep -q 'create_buffer(new id wl_buffer@[0-9]*, [0-9]*, 640, 360,' <<<"$after_scale" ||
  fail "the scale-2 output got buffers of its logical size, 640x360"
grep -q "${scaled_surface%%.*}.attach" <<<"$after_scale" || fail "nothing was drawn after scale 2"
swaymsg_ output HEADLESS-3 disable  # its wl_output goes
sleep 0.5
expect_running "an output that went ended it"
wait_for_cover after_unplug
end_by_sigterm
echo "sway outputs: ok"
