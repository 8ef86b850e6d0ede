#!/usr/bin/env bash
# /P <window>: the preview draws inside the given window and fills it, follows its size, grabs
# neither pointer nor keyboard and leaves the pointer drawn over it, ignores input, and ends
# when the window is destroyed. The id may be decimal or 0x hexadecimal.
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

host=$("$PROBE" create 200 150)
start_benthorix /p "$host"
wait_for_frames "$host"
child=$("$PROBE" children "$host")
[ -n "$child" ] || fail "no window inside the host"
read -r x y width height parent <<<"$("$PROBE" geometry "$child")"
[ "$x $y $width $height $parent" = "10 10 200 150 $host" ] ||
  fail "the preview is at $x,$y, $width x $height inside $parent"

"$PROBE" resize "$host" 240 180
child_size_is() { [ "$("$PROBE" geometry "$child" | cut -d' ' -f3,4)" = "$1" ]; }
wait_for 5 child_size_is "240 180" || fail "the preview did not follow the host's new size"

[ "$("$PROBE" grabbed)" = "0 0" ] || fail "the preview grabbed the pointer or the keyboard"
xdotool mousemove --sync 60 60
[ "$("$PROBE" cursor)" = shown ] || fail "the pointer is hidden over the preview"

xdotool mousemove --sync 300 300 click 1 click 2 click 3 click 4 click 5 key a key F10
sleep 0.5
expect_running "input ended the preview"
"$PROBE" destroy "$host"
expect_end 5 "the preview did not end when its window was destroyed"
[ "$STATUS" = 0 ] || fail "ended with status $STATUS"
[ ! -s "$WORK/stderr" ] || fail "unexpected output on standard error"

host=$("$PROBE" create 160 120)
start_benthorix /P "$(printf '0x%x' "$host")"
wait_for_frames "$host"
"$PROBE" destroy "$host"
# Just started, it may still be compiling its first frames' shaders on software GL, and notices
# the window's end only once that frame is out: on a loaded machine that took over a second.
expect_end 5 "the preview given a hexadecimal id did not end with its window"
[ "$STATUS" = 0 ] || fail "ended with status $STATUS"
echo "preview: ok"
