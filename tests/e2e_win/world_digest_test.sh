#!/usr/bin/env bash
# The Windows build runs the same world as the native one: for each case of
# tests/world/world_digest_cases.txt, world_digest.exe under Wine must print the same digest as
# the native world_digest.
#
# Arguments: the Windows build folder (world_digest.exe) and the native world_digest. WINEPREFIX
# names a prefix made by make_prefix.sh. No display is needed.
set -euo pipefail

WINDOWS_DIGEST=$1/world_digest.exe
NATIVE_DIGEST=$2
source "$(dirname "$0")/headless_wine.sh"
source "$(dirname "$0")/../world/compare_digests.sh"
require_built "$WINDOWS_DIGEST"

windows_digest() { wine "$WINDOWS_DIGEST" "$@" | tr -d '\r'; }
status=0
compare_digests "$NATIVE_DIGEST" windows_digest Windows || status=1
wineserver -w
exit $status
