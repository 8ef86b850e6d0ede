#!/usr/bin/env bash
# The Windows build runs the same world as the native one: for a few seeds and settings, the
# largest the settings dialog offers among them, world_digest.exe under Wine must print the same
# digest as the native world_digest after thousands of ticks.
#
# Arguments: the Windows build folder (world_digest.exe) and the native world_digest. WINEPREFIX
# names a prefix made by make_prefix.sh. No display is needed.
set -euo pipefail

WINDOWS_DIGEST=$1/world_digest.exe
NATIVE_DIGEST=$2
source "$(dirname "$0")/headless_wine.sh"
require_built "$WINDOWS_DIGEST"

LARGEST="MaxWezy=10 MaxDlWezy=300 MaxRobakow=100 DymCoKtory=10"
CASES=(
  "1 6000"
  "2 6000 $LARGEST"
  "3 20000 $LARGEST"
  "11 8000 Jasnosc=10 Kolizje=0 Swiatla=0"
  "2024 12000 MaxWezy=8 MaxDlWezy=200 DymCoKtory=5 Jasnosc=0"
)

failed=0
for args in "${CASES[@]}"; do
  # shellcheck disable=SC2086  # the settings are separate arguments
  native=$("$NATIVE_DIGEST" $args)
  # shellcheck disable=SC2086
  windows=$(wine "$WINDOWS_DIGEST" $args | tr -d '\r')
  if [[ "$native" == "$windows" ]]; then
    echo "ok   $args: $native"
  else
    echo "FAIL $args: native $native, Windows $windows" >&2
    failed=1
  fi
done
wineserver -w
exit $failed
