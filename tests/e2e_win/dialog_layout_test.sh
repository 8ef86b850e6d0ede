#!/usr/bin/env bash
# The settings dialog as a user sees it, at 96 and at 144 DPI (Wine's LogPixels): a screenshot
# of it, read back with OCR control by control, shows every label, value label, check box and
# button text whole; no two texts overlap; the labels and value labels sit where the layout puts
# them, scaled by the DPI; and at 144 DPI the dialog and the text on the screen are larger.
# Before that: the program's embedded manifest, which Windows reads at its start, declares
# per-monitor DPI awareness and asks for common controls 6.
source "$(dirname "$0")/e2e_lib.sh"

command -v tesseract >/dev/null || fail "tesseract is missing: run scripts/setup"
command -v import >/dev/null || fail "ImageMagick's import is missing: run scripts/setup"

CAPTION="Screensaver configuration"
XVFB_SCREEN=1024x768x24  # room for the dialog at 144 DPI
start_xvfb

# The DPI Wine gives DPI-aware programs. The prefix is shared with the other tests: put back
# what was there.
DPI_KEY='HKCC\Software\Fonts'
original_dpi=$( (wine reg query "$DPI_KEY" /v LogPixels 2>/dev/null || true) | tr -d '\r' |
  awk '$1 == "LogPixels" { print $3 }')
restore_dpi() {
  if [ -n "$original_dpi" ]; then
    wine reg add "$DPI_KEY" /v LogPixels /t REG_DWORD /d "$((original_dpi))" /f
  else
    wine reg delete "$DPI_KEY" /v LogPixels /f
  fi
}
trap 'restore_dpi >/dev/null 2>&1 || true; cleanup' EXIT

scaled() { echo $((($1 * $2 + 48) / 96)); }  # a length of the layout at a DPI, rounded

# The screen stays the same for half a second: the dialog has painted.
settled() {
  local before
  before=$(checksum "$1")
  sleep 0.5
  [ "$(checksum "$1")" = "$before" ]
}

# show_dialog DPI: opens the dialog at that DPI, keeps its controls (class|text|l t w h) in
# $WORK/controls_DPI and its picture in $WORK/shot_DPI.png, and closes it.
show_dialog() {
  local dpi=$1 dialog
  wine reg add "$DPI_KEY" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  start_scr
  dialog=$(find_window "$CAPTION") || fail "the dialog did not open at $dpi DPI"
  [ -n "$dialog" ] || fail "the dialog did not open at $dpi DPI"
  wine "$WINDOW_PROBE" controls "$CAPTION" | tr -d '\r' >"$WORK/controls_$dpi" ||
    fail "window_probe could not read the dialog at $dpi DPI"
  wait_for 20 settled "$dialog" || fail "the dialog kept changing at $dpi DPI"
  import -window "$dialog" "$WORK/shot_$dpi.png"
  press_keys "$dialog" Escape
  expect_end 30 "the dialog did not close at $dpi DPI"
  # A new Wine server reads the new DPI for the next run.
  timeout 60 wineserver -w 2>/dev/null || true
}

# read_text DPI LEFT TOP WIDTH HEIGHT MARGIN: what OCR reads in that part of the screenshot, a
# MARGIN wider on every side (a negative one stays inside a button's frame). The brightest of
# the three colours is read, dark text on light, enlarged.
read_text() {
  local shot=$WORK/shot_$1.png l=$2 t=$3 w=$4 h=$5 m=$6 part=$WORK/part.png mean
  convert "$shot" -crop "$((w + 2 * m))x$((h + 2 * m))+$((l - m))+$((t - m))" +repage \
    -colorspace HSB -channel B -separate +channel "$part"
  mean=$(convert "$part" -format '%[fx:mean]' info:)
  local negate=()
  if awk -v mean="$mean" 'BEGIN { exit !(mean < 0.5) }'; then negate=(-negate); fi
  convert "$part" "${negate[@]}" -resize 400% -bordercolor white -border 20 "$WORK/ocr.png"
  tesseract "$WORK/ocr.png" - --psm 7 2>/dev/null | tr -d ' \n'
}

# A whole text reads back with as many characters as it has (spaces aside); OCR may misread a
# few of them (l for 1, an underlined B for 3: one in four, or one in a short text), but a text
# cut short always comes out shorter.
reads_whole() {
  awk -v want="${1// /}" -v got="$2" 'BEGIN {
    if (length(got) != length(want)) exit 1
    wrong = 0
    for (i = 1; i <= length(want); i++)
      if (tolower(substr(want, i, 1)) != tolower(substr(got, i, 1))) wrong++
    exit !(wrong <= 1 || wrong * 4 <= length(want))
  }'
}

# field CONTROLS TEXT N: field N (1..4 = left top width height) of the control showing TEXT.
field() {
  awk -F'|' -v text="$2" -v n="$3" '$2 == text { split($3, g, " "); print g[n]; exit }' "$1"
}

# The left labels and their value labels: text, designed left and top, the value label's
# designed right edge and its text with the settings at their defaults.
LABEL_ROWS=(
  "Brightness|8|8|360|1"
  "Max caterpillars|11|104|363|5"
  "Max caterpillar length|10|144|362|120"
  "Max jellyfishes|10|185|362|30"
  "Bubbles quantity|10|232|362|x 1"
)

check_dialog() {
  local dpi=$1 controls=$WORK/controls_$1 class text geometry l t w h margin got
  echo "the dialog at $dpi DPI"
  read -r _ w h < <(grep '^client ' "$controls")
  [ "$w $h" = "$(scaled 369 "$dpi") $(scaled 325 "$dpi")" ] ||
    fail "the dialog's client area is ${w}x$h at $dpi DPI"

  while IFS='|' read -r class text geometry; do
    [ -n "$text" ] || continue
    read -r l t w h <<<"$geometry"
    margin=3
    if [ "$text" = Save ] || [ "$text" = Cancel ]; then margin=-5; fi
    got=$(read_text "$dpi" "$l" "$t" "$w" "$h" "$margin")
    reads_whole "$text" "$got" || fail "\"$text\" reads \"$got\" at $dpi DPI"
  done < <(grep -E '^(Static|Button)\|' "$controls")

  local overlaps
  overlaps=$(grep -E '^(Static|Button)\|' "$controls" | awk -F'|' '
    { split($3, g, " "); n++; name[n] = $2; l[n] = g[1]; t[n] = g[2]; r[n] = g[1] + g[3]; b[n] = g[2] + g[4] }
    END {
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
        if (l[i] < r[j] && l[j] < r[i] && t[i] < b[j] && t[j] < b[i]) print name[i] " / " name[j]
    }')
  [ -z "$overlaps" ] || fail "texts overlap at $dpi DPI: $overlaps"

  local row label left top right value
  for row in "${LABEL_ROWS[@]}"; do
    IFS='|' read -r label left top right value <<<"$row"
    [ "$(field "$controls" "$label" 1) $(field "$controls" "$label" 2)" = \
      "$(scaled "$left" "$dpi") $(scaled "$top" "$dpi")" ] ||
      fail "\"$label\" is not at its place at $dpi DPI"
    [ "$(($(field "$controls" "$value" 1) + $(field "$controls" "$value" 3)))" = \
      "$(scaled "$right" "$dpi")" ] || fail "the value \"$value\" has moved its right edge at $dpi DPI"
  done
}

# ink_size DPI LABEL: width and height of the label's text as drawn on the screen.
ink_size() {
  local controls=$WORK/controls_$1
  convert "$WORK/shot_$1.png" -crop "$(field "$controls" "$2" 3)x$(field "$controls" "$2" 4)+$(
    field "$controls" "$2" 1)+$(field "$controls" "$2" 2)" +repage -trim -format '%w %h\n' info:
}

echo "the manifest"
manifest=$(wine "$WINDOW_PROBE" manifest "$(winepath -w "$SCR")" | tr -d '\r' | tr '\n' ' ') ||
  fail "no manifest in $SCR: $manifest"
for declaration in '<dpiAware [^>]*>true/pm</dpiAware>' \
  '<dpiAwareness [^>]*>PerMonitorV2, PerMonitor</dpiAwareness>' \
  'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'; do
  grep -qE -- "$declaration" <<<"$manifest" || fail "the manifest lacks $declaration: $manifest"
done

delete_settings
for dpi in 96 144; do
  show_dialog "$dpi"
  check_dialog "$dpi"
done

echo "the text is larger at 144 DPI"
for row in "${LABEL_ROWS[@]}"; do
  label=${row%%|*}
  read -r w96 h96 < <(ink_size 96 "$label")
  read -r w144 h144 < <(ink_size 144 "$label")
  # Half as large again, less a pixel or two of rounding in the font.
  [ $((w144 * 10)) -ge $((w96 * 13)) ] && [ $((h144 * 10)) -ge $((h96 * 13)) ] ||
    fail "\"$label\" is ${w144}x$h144 at 144 DPI against ${w96}x$h96 at 96"
done
echo "PASS"
