#!/usr/bin/env bash
# Makes a fresh Wine prefix for one run of the Wine tests: the first start of Wine is the slow
# one, so it happens once here rather than in every test.
set -euo pipefail

PREFIX=$1
export WINEPREFIX=$PREFIX
export WINEDEBUG=-all
# No prompts to install Wine's .NET and browser engine.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY

rm -rf "$PREFIX"
mkdir -p "$(dirname "$PREFIX")"
wineboot -i
# The prefix is ready once its server has gone.
wineserver -w
test -f "$PREFIX/system.reg" || { echo "FAIL: no Wine prefix was made in $PREFIX" >&2; exit 1; }
