#!/usr/bin/env bash
# The refresh rate read from RandR (x_refresh_rate_tests) on two monitors with different rates:
# 1280x720 at 50 Hz on the left and at 60 Hz on the right.
source "$(dirname "$0")/../e2e_x11/e2e_lib.sh"
source "$(dirname "$0")/two_monitors.sh"
RATE_TESTS=$3
start_two_monitors
STARTED+=("$TWO_MONITORS_PID")

# The broadcast 720p timings: one pixel clock, a frame of 1980 or 1650 by 750 pixels.
xrandr --newmode 720p50 74.25 1280 1720 1760 1980 720 725 730 750 +hsync +vsync
xrandr --newmode 720p60 74.25 1280 1390 1430 1650 720 725 730 750 +hsync +vsync
xrandr --addmode DUMMY0 720p50
xrandr --addmode DUMMY1 720p60
xrandr --output DUMMY0 --mode 720p50 --pos 0x0 --output DUMMY1 --mode 720p60 --pos 1280x0

"$RATE_TESTS"
