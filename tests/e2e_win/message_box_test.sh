#!/usr/bin/env bash
# The program's message boxes under Wine: the texture loader's boxes ("ERROR", "Invalid Image")
# are plain boxes with OK alone and no icon; the failures captioned "Error" carry the error icon.
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

# expect_box CAPTION TEXT ICON: the box shows OK alone, and the icon ("yes" or "no").
expect_box() {
  local answer
  answer=$(timeout 60 wine "$WINDOW_PROBE" box "$1" "$2" | tr -d '\r') ||
    fail "the box \"$1\" could not be read: $answer"
  [ "$answer" = "icon $3
buttons OK" ] || fail "the box \"$1\" holds
$answer
instead of icon $3 and OK alone"
}

echo "the texture loader's boxes are plain"
expect_box ERROR $'Nie wczytano textury\r\nwaz' no
expect_box "Invalid Image" $'TGA file be type 2 or type 10\r\nJest=3' no
expect_box ERROR "Could not open texture file" no
echo "an error that stops the program shows the error icon"
expect_box Error "Invalid data type for 'Jasnosc'" yes
echo "PASS"
