#!/usr/bin/env bash
# Runs one of the Windows build's test programs under Wine, with no display; the program's exit
# status is the test's. WINEPREFIX names a prefix made by make_prefix.sh.
set -euo pipefail

PROGRAM=$1
: "${WINEPREFIX:?WINEPREFIX must name the prefix made by make_prefix.sh}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
test -f "$PROGRAM" || { echo "FAIL: $PROGRAM is missing; build the Windows build" >&2; exit 1; }

status=0
wine "$PROGRAM" || status=$?
# The next Wine test starts a server of its own, on its own display.
wineserver -w
exit $status
