# Shared by the tests of benthorix on Wayland. A test script sources this file with two
# arguments, the benthorix program and the virtual_pointer helper. It then owns a private
# folder with its own runtime folder and settings, and the helpers below start a headless sway
# or weston there. Compositors refuse root: as root, they and every client of theirs run as
# nobody. Everything started is stopped by process id when the script ends. A compositor that
# cannot start makes the test exit with 77 (skipped), never pass.

set -euo pipefail

BENTHORIX=$1
POINTER=$2
WORK=$(mktemp -d)
chmod 755 "$WORK"
mkdir -m 700 "$WORK/runtime"
mkdir -p "$WORK/home/config" "$WORK/home/shots"
SHOTS=$WORK/home/shots  # the compositor's user writes the grabs
STARTED=()
PROGRAM_NAME=benthorix
SKIP=77
source "$(dirname "${BASH_SOURCE[0]}")/../e2e_common/x_session.sh"

AS_USER=()
if [ "$(id -u)" -eq 0 ]; then
  AS_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown -R 65534:65534 "$WORK/runtime" "$WORK/home"
fi
SETTINGS=$WORK/home/config/Quillmark/Benthorix.reg

cleanup() {
  local pid
  for pid in "${STARTED[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${STARTED[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT

skip() {
  echo "SKIP: $*"
  exit "$SKIP"
}

# user_command COMMAND...: USER_COMMAND is then COMMAND as the compositor's user, in the
# session's environment and what SESSION_ENV adds to it (NAME=VALUE words); each step execs the
# next, so its process id is the command's.
SESSION_ENV=()
user_command() {
  USER_COMMAND=("${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$WORK/home"
    XDG_CONFIG_HOME="$WORK/home/config" XDG_RUNTIME_DIR="$WORK/runtime"
    WAYLAND_DISPLAY="${WAYLAND_DISPLAY:-}" DISPLAY="${DISPLAY:-}" SWAYSOCK="${SWAYSOCK:-}"
    LIBGL_ALWAYS_SOFTWARE=1 "${SESSION_ENV[@]}" "$@")
}
as_user() {
  user_command "$@"
  "${USER_COMMAND[@]}"
}

# start_sway [CONFIG LINES...]: a headless sway of one 1280x720 output HEADLESS-1, with Xwayland;
# WAYLAND_DISPLAY, SWAYSOCK and DISPLAY then name it.
start_sway() {
  command -v sway >/dev/null || skip "sway is not installed: run scripts/setup"
  {
    echo "xwayland enable"
    echo "output * bg #ff00ff solid_color"
    echo "output HEADLESS-1 resolution 1280x720 position 0 0"
    printf '%s\n' "$@"
    echo "exec echo \$DISPLAY > $WORK/home/xdisplay"
  } >"$WORK/sway.conf"
  "${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1 &
  STARTED+=("$!")
  local socket
  wait_for 15 compgen -G "$WORK/runtime/sway-ipc.*.sock" >/dev/null ||
    skip "sway did not start: $(tail -n3 "$WORK/sway.log")"
  socket=$(compgen -G "$WORK/runtime/sway-ipc.*.sock")
  export SWAYSOCK=$socket
  export WAYLAND_DISPLAY
  WAYLAND_DISPLAY=$(cd "$WORK/runtime" && ls wayland-* | grep -v lock | head -n1)
  wait_for 15 test -s "$WORK/home/xdisplay" || fail "sway ran no exec line"
  export DISPLAY
  DISPLAY=$(cat "$WORK/home/xdisplay")
}

# start_weston: weston's headless backend with one 1280x720 output, drawn by pixman; it offers
# no layer shell, so the screensaver takes full-screen xdg-shell toplevels there. With --debug
# it lets weston-screenshooter take screenshots (weston_grab).
start_weston() {
  command -v weston >/dev/null || skip "weston is not installed: run scripts/setup"
  printf '[core]\nidle-time=0\n[shell]\nbackground-color=0xffff00ff\npanel-position=none\n' \
    >"$WORK/weston.ini"
  "${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" \
    weston --debug --backend=headless-backend.so --use-pixman --width=1280 --height=720 \
    --socket=wayland-weston -c "$WORK/weston.ini" >"$WORK/weston.log" 2>&1 &
  STARTED+=("$!")
  wait_for 15 test -S "$WORK/runtime/wayland-weston" ||
    skip "weston did not start: $(tail -n3 "$WORK/weston.log")"
  export WAYLAND_DISPLAY=wayland-weston
  unset DISPLAY
}

# weston_grab NAME: weston's screenshot of its output as $SHOTS/NAME.png.
weston_grab() {
  (cd "$SHOTS" && rm -f wayland-screenshot-*.png && as_user weston-screenshooter &&
    mv wayland-screenshot-*.png "$1.png")
}

swaymsg_() { as_user swaymsg "$@" >/dev/null; }

# start_benthorix ARGUMENTS...: benthorix in the background as the compositor's user;
# PROGRAM_PID is its id.
start_benthorix() {
  user_command "$BENTHORIX" "$@"
  "${USER_COMMAND[@]}" >"$WORK/stdout" 2>"$WORK/stderr" &
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
}

# end_by_sigterm: SIGTERM ends the program at once, with status 0.
end_by_sigterm() {
  kill "$PROGRAM_PID"
  expect_end 3 "SIGTERM did not end it"
  [ "$STATUS" = 0 ] || fail "SIGTERM ended it with status $STATUS"
}

# no_message_in_protocol_log: a logged run (start_logged_benthorix) said nothing of its own
# among the protocol's lines.
no_message_in_protocol_log() {
  ! grep -q '^benthorix:' "$WORK/protocol.log" || fail "$(grep '^benthorix:' "$WORK/protocol.log")"
}

# grab NAME [OUTPUT]: the layout, or one output, as $WORK/NAME.png (grim).
grab() {
  local where=()
  [ $# -lt 2 ] || where=(-o "$2")
  as_user grim "${where[@]}" "$SHOTS/$1.png"
}

# magenta_pixels NAME: how many pixels of the grab show sway's background, uncovered.
magenta_pixels() {
  convert "$SHOTS/$1.png" -fill black +opaque '#ff00ff' -fill white -opaque '#ff00ff' \
    -format '%[fx:round(mean*w*h)]' info:
}

# mean_brightness NAME: the grab's mean brightness, 0 to 255.
mean_brightness() { convert "$SHOTS/$1.png" -colorspace Gray -format '%[fx:round(mean*255)]' info:; }

# differing_pixels A B: how many pixels differ between two grabs of the same size.
differing_pixels() { compare -metric AE -fuzz 2% "$SHOTS/$1.png" "$SHOTS/$2.png" null: 2>&1 || true; }

# wait_for_light NAME [OUTPUT]: waits until a grab is more than black: the sea has come up
# out of the dark it starts in. That takes a few seconds, but on a machine busy with other
# tests the world's first seconds may take far longer to draw.
lit() { grab "$@" && [ "$(mean_brightness "$1")" -gt 3 ]; }
wait_for_light() { wait_for 60 lit "$@" || fail "the screen stays black"; }

# wait_for_cover NAME [OUTPUT]: waits until a grab shows no background: every output is covered.
covered() { grab "$@" && [ "$(magenta_pixels "$1")" = 0 ]; }
wait_for_cover() { wait_for 30 covered "$@" || fail "the screensaver does not cover $(magenta_pixels "$1") pixels"; }

# start_logged_benthorix ARGUMENTS...: start_benthorix with the client's side of the protocol
# logged to $WORK/protocol.log (WAYLAND_DEBUG).
start_logged_benthorix() {
  user_command env WAYLAND_DEBUG=client "$BENTHORIX" "$@"
  "${USER_COMMAND[@]}" >"$WORK/stdout" 2>"$WORK/protocol.log" &
  PROGRAM_PID=$!
  STARTED+=("$PROGRAM_PID")
}

# presented_buffers: from the protocol log, one line for each buffer attached to a surface, in
# order: the surface, "image" for the program's own shared-memory images (made from the wl_shm
# its first registry bound) or "egl" for EGL's (Mesa's software path binds a wl_shm of its own),
# and the buffer's size. Object ids are reused, so each is read as its latest creation says.
presented_buffers() {
  awk '
    /-> wl_registry@2\.bind\([0-9]+, "wl_shm"/ {
      n = split($0, at, "@"); shm = at[n]; sub(/\).*/, "", shm)
    }
    /-> wl_shm@[0-9]+\.create_pool\(/ {
      split($0, a, "wl_shm@"); split(a[2], b, "."); split($0, c, "wl_shm_pool@"); split(c[2], d, ",")
      pool[d[1]] = b[1] == shm ? "image" : "egl"
    }
    /-> wl_shm_pool@[0-9]+\.create_buffer\(/ {
      split($0, a, "wl_shm_pool@"); split(a[2], b, "."); split($0, c, "wl_buffer@"); split(c[2], d, ",")
      kind[d[1]] = pool[b[1]]; size[d[1]] = (d[3] + 0) "x" (d[4] + 0)
    }
    /-> wl_surface@[0-9]+\.attach\(wl_buffer@/ {
      split($0, a, "wl_surface@"); split(a[2], s, ".")
      split($0, b, "wl_buffer@"); split(b[2], c, ",")
      print s[1], kind[c[1]], size[c[1]]
    }' "$WORK/protocol.log"
}

# presented COUNT KIND SIZE: whether COUNT buffers of KIND and SIZE have been presented.
presented() { [ "$(presented_buffers | grep -c " $2 $3\$")" -ge "$1" ]; }

# upright NAME: whether the grab shows the sea the right way up: its top quarter, towards the
# lit surface of the water, brighter by a third than its bottom quarter, the sea floor.
band_brightness() {
  convert "$SHOTS/$1.png" -gravity "$2" -crop 100%x25%+0+0 +repage -colorspace Gray \
    -format '%[fx:round(mean*1000)]' info:
}
upright() { [ "$(band_brightness "$1" North)" -gt "$(( $(band_brightness "$1" South) * 4 / 3 ))" ]; }
