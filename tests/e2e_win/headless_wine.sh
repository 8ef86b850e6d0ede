# Sourced by the tests that run a Windows program under Wine with no display: Wine in the prefix
# make_prefix.sh made, quiet, and a check that the Windows build made the program.
: "${WINEPREFIX:?WINEPREFIX must name the prefix made by make_prefix.sh}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY

# require_built PROGRAM: ends the test as failed when PROGRAM is missing.
require_built() {
  test -f "$1" || { echo "FAIL: $1 is missing; build the Windows build" >&2; exit 1; }
}
