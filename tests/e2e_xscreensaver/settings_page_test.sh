#!/usr/bin/env bash
# Benthorix's settings page as the real xscreensaver-settings builds it, on a 1366x768 screen:
# the page's window fits the screen with room to spare for a title bar, a desktop's panels and
# a few more controls, and its bottom buttons (Save, Cancel) are inside it.
#
# xscreensaver-settings reads settings pages from its own prefix alone, so it runs in a mount
# namespace of its own in which that folder holds the system's pages and ours; and, as the
# daemon does, it refuses root, so it runs as the user nobody (uid 65534) with an empty
# environment and a home of its own whose ~/.xscreensaver selects Benthorix. There is no window
# manager: the page's window is moved to the screen's corner, where one would place it.
# Arguments: the packaging folder holding benthorix.xml.
set -euo pipefail

PAGE=$1/benthorix.xml
USER_ID=65534
SCREEN_WIDTH=1366
SCREEN_HEIGHT=768
# What the window leaves free of the screen, at least, in each direction.
ROOM=160
WORK=$(mktemp -d)
chmod 755 "$WORK"
STARTED=()
PROGRAM_NAME=xscreensaver-settings
source "$(dirname "$0")/../e2e_common/x_session.sh"

cleanup() {
  local pid
  for pid in "${STARTED[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${STARTED[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

for tool in Xvfb xdotool xwininfo tesseract import convert unshare setpriv; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/setup"
done

# ---- The pages xscreensaver-settings will find, a private X server and a fresh home.
PAGES=$WORK/pages
mkdir "$PAGES"
cp /usr/share/xscreensaver/config/*.xml "$PAGES/" 2>/dev/null || true
cp "$PAGE" "$PAGES/"
chmod -R a+rX "$PAGES"

Xvfb -displayfd 3 -screen 0 ${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24 -nolisten tcp 3>"$WORK/display" \
  2>"$WORK/xvfb.log" &
STARTED+=("$!")
wait_for 15 test -s "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$(head -n1 "$WORK/display")"

USER_HOME=$WORK/home
mkdir "$USER_HOME"
# The list's first entry, selected; xscreensaver-settings adds the hacks of its own defaults.
cat >"$USER_HOME/.xscreensaver" <<'LIST'
mode:		one
selected:	0
programs:								      \
  "Benthorix"  benthorix --root					    \n
LIST
chown -R $USER_ID:$USER_ID "$USER_HOME"

unshare --mount sh -c 'mount --bind "$1" /usr/share/xscreensaver/config && shift && exec "$@"' \
  sh "$PAGES" setpriv --reuid=$USER_ID --regid=$USER_ID --clear-groups \
  env -i HOME="$USER_HOME" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" xscreensaver-settings \
  >"$WORK/stderr" 2>&1 &
PROGRAM_PID=$!
STARTED+=("$PROGRAM_PID")

# settings_windows: the ids of the mapped windows titled for Benthorix's settings, the main
# window's included.
settings_windows() {
  local id
  for id in $(xwininfo -root -children | awk '/"XScreenSaver: Benthorix Settings"/ { print $1 }'); do
    if viewable "$id"; then echo "$id"; fi
  done
}
viewable() { xwininfo -id "$1" 2>/dev/null | awk '/Map State: IsViewable/ { found = 1 } END { exit !found }'; }
# geometry ID: the window's "X Y WIDTH HEIGHT".
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}
# words IMAGE: the words tesseract reads in IMAGE, one "LEFT TOP WIDTH HEIGHT WORD" a line.
# Disabled buttons draw their labels in light grey: everything not the background turns black.
words() {
  convert "$1" -colorspace Gray -resize 200% -threshold 85% "$WORK/ocr.png"
  tesseract "$WORK/ocr.png" - --psm 11 tsv 2>/dev/null |
    awk -F'\t' 'NR > 1 && $12 != "" { print int($7 / 2), int($8 / 2), int($9 / 2), int($10 / 2), $12 }'
}

wait_for 30 eval '[ -n "$(settings_windows)" ]' || fail "xscreensaver-settings showed no window"
MAIN=$(settings_windows | sed -n 1p)
# Without a daemon it asks whether to start one; the answer here is no.
if warning=$(timeout 15 xdotool search --sync --onlyvisible --name '^Warning$' | sed -n 1p); then
  xdotool windowfocus --sync "$warning" key Escape
  wait_for 10 eval '! viewable "$warning"' || fail "the warning stayed"
fi

# ---- The main window's Settings button opens the page.
settings_button_read() {
  import -window root "$WORK/main.png"
  words "$WORK/main.png" | awk '$5 == "Settings..."' | sed -n 1p >"$WORK/settings_button"
  [ -s "$WORK/settings_button" ]
}
wait_for 30 settings_button_read || fail "no Settings button on the main window"
read -r left top width height _ <"$WORK/settings_button"
xdotool mousemove $((left + width / 2)) $((top + height / 2)) click 1
page_window() { settings_windows | grep -vx "$MAIN" | sed -n 1p; }
wait_for 30 eval '[ -n "$(page_window)" ]' || fail "the Settings button opened no page"
PAGE_WINDOW=$(page_window)
# GTK sizes the window once its contents are laid out: its size then stays.
size_settled() {
  local before
  before=$(geometry "$PAGE_WINDOW" | cut -d" " -f3-4)
  sleep 0.5
  [ "$(geometry "$PAGE_WINDOW" | cut -d" " -f3-4)" = "$before" ]
}
wait_for 30 size_settled || fail "the page's window kept changing its size"
read -r _ _ width height < <(geometry "$PAGE_WINDOW")
echo "the page's window is ${width}x${height}"
[ $((width + ROOM)) -le $SCREEN_WIDTH ] && [ $((height + ROOM)) -le $SCREEN_HEIGHT ] ||
  fail "the page's window (${width}x${height}) leaves less than $ROOM pixels of a ${SCREEN_WIDTH}x${SCREEN_HEIGHT} screen"

xdotool windowmove --sync "$PAGE_WINDOW" 0 0
wait_for 10 eval '[ "$(geometry "$PAGE_WINDOW" | cut -d" " -f1-2)" = "0 0" ]' ||
  fail "the page's window did not move to the corner"
# The page paints its new place when GTK gets to it, later on a busy machine.
page_read() {
  import -window root -crop "${width}x${height}+0+0" +repage "$WORK/page.png"
  words "$WORK/page.png" >"$WORK/page_words"
  awk '$5 == "Save" { save = 1 } $5 == "Cancel" { cancel = 1 } END { exit !(save && cancel) }' \
    "$WORK/page_words"
}
wait_for 30 page_read || true
for button in Save Cancel; do
  read -r left top w h _ < <(awk -v b="$button" '$5 == b' "$WORK/page_words" | tail -n1) ||
    fail "no $button button on the page: it read $(awk '{ printf "%s ", $5 }' "$WORK/page_words")"
  [ $((top + h)) -le "$height" ] && [ $((left + w)) -le "$width" ] ||
    fail "the $button button lies outside the page's window"
done
echo "settings page: ok"
