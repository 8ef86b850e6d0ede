#!/usr/bin/env bash
# Runs one of the Windows build's test programs under Wine, with no display; the program's exit
# status is the test's. WINEPREFIX names a prefix made by make_prefix.sh.
set -euo pipefail

PROGRAM=$1
source "$(dirname "$0")/headless_wine.sh"
require_built "$PROGRAM"

status=0
wine "$PROGRAM" || status=$?
# The next Wine test starts a server of its own, on its own display.
wineserver -w
exit $status
