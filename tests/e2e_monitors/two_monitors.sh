# Shared by the two-monitor tests: a private Xorg on a free display with Debian's dummy video
# driver, its 2560x720 screen split by RandR into two 1280x720 monitors side by side. Xvfb offers
# one monitor only. The sourcing test's library provides WORK, fail and wait_for, and stops
# TWO_MONITORS_PID when the test ends.

LEFT="0 0 1280 720"
RIGHT="1280 0 1280 720"

monitor_count() { xrandr --listmonitors | sed -n 's/^Monitors: //p'; }
has_two_monitors() { [ "$(monitor_count)" = 2 ]; }

# start_two_monitors: starts the server, which DISPLAY then names, and arranges its monitors.
start_two_monitors() {
  command -v Xorg >/dev/null || fail "Xorg is missing: run scripts/setup"
  command -v xrandr >/dev/null || fail "xrandr is missing: run scripts/setup"
  [ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ] ||
    fail "the dummy video driver is missing: run scripts/setup"
  cat >"$WORK/xorg.conf" <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2560 720
  EndSubSection
EndSection
CONF
  rm -f "$WORK/display"
  # -displayfd: Xorg picks a free display and writes its number once it takes clients.
  Xorg -noreset -nolisten tcp -config "$WORK/xorg.conf" -logfile "$WORK/xorg.log" \
    -displayfd 3 3>"$WORK/display" 2>"$WORK/xorg.stderr" &
  TWO_MONITORS_PID=$!
  wait_for 60 test -s "$WORK/display" ||
    fail "Xorg did not start: $(tail -n 20 "$WORK/xorg.stderr")"
  export DISPLAY=":$(head -n1 "$WORK/display")"
  xrandr --addmode DUMMY1 1280x720
  xrandr --output DUMMY0 --mode 1280x720 --pos 0x0 --output DUMMY1 --mode 1280x720 --pos 1280x0
  wait_for 30 has_two_monitors || fail "xrandr shows $(monitor_count) monitors, not 2"
}

# half_checksum LEFT|RIGHT, half_brightness LEFT|RIGHT: of that monitor's part of the screen.
half_checksum() { "$PROBE" pixels root $1 | cut -d' ' -f1; }
half_brightness() { "$PROBE" pixels root $1 | cut -d' ' -f2; }
half_lit() { awk -v b="$(half_brightness "$1")" 'BEGIN { exit !(b > 1) }'; }
half_changes() { [ "$(half_checksum "$1")" != "$2" ]; }
# halves_read: from one read of the screen, the share of pixels (0..1) in which the two halves
# differ and the share in which the left half differs from itself moved 10 pixels.
halves_read() { "$PROBE" halves root 1280 720; }
# The same view drawn at another place in the window may still put the odd edge pixel of a thin
# line or a tiny sprite elsewhere (rounding at another viewport offset): "the same picture"
# allows 1 in 200 pixels to differ. Two different views never come out alike, unless the view
# is next to one flat colour (fogged water with nothing near in view; the seed is random), where
# every view looks alike and a read tells nothing about the arrangement.
alike() { awk -v s="$1" 'BEGIN { exit !(s < 0.005) }'; }
halves_alike() { alike "$(halves_read | cut -d' ' -f1)"; }

# expect_both_halves_drawn: each monitor's half shows the scene (not black) and changes.
expect_both_halves_drawn() {
  local half before
  for half in "$LEFT" "$RIGHT"; do
    wait_for 60 half_lit "$half" || fail "the monitor at $half stays black"
    before=$(half_checksum "$half")
    wait_for 60 half_changes "$half" "$before" || fail "the monitor at $half stands still"
  done
}

# expect_same_halves: the two halves show the same picture, at least in one of a few reads.
expect_same_halves() {
  wait_for 30 halves_alike ||
    fail "the two monitors do not show the same picture ($(halves_read | cut -d' ' -f1) of pixels differ)"
}

# expect_different_halves: the two halves are different pictures, frame after frame (five
# reads that show more than a flat colour; a minute of flat reads is not held against it).
expect_different_halves() {
  local shown=0 flat=0 shares between left_self before
  while [ "$shown" -lt 5 ]; do
    shares=$(halves_read) || fail "could not read the screen"
    between=${shares% *}
    left_self=${shares#* }
    if alike "$between"; then
      alike "$left_self" ||
        fail "the two monitors show the same picture (only $between of pixels differ)"
      flat=$((flat + 1))
      [ "$flat" -lt 60 ] || return 0
      sleep 1
      continue
    fi
    shown=$((shown + 1))
    before=$(half_checksum "$LEFT")
    wait_for 60 half_changes "$LEFT" "$before" || fail "the monitor at $LEFT stands still"
  done
}
