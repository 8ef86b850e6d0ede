#!/usr/bin/env bash
# Benthorix.scr carries a version resource, as Explorer's Details tab and installers read it: the
# company, product, version and copyright, written in UTF-16 as Windows stores them.
#
# Arguments: the Windows build folder, and the version CMake gave the project.
set -euo pipefail

SCR=$1/Benthorix.scr
VERSION=$2
test -f "$SCR" || { echo "FAIL: $SCR is missing; build the Windows build" >&2; exit 1; }

texts=$(strings -el "$SCR")
failed=0
for expected in "CompanyName" "Quillmark" "ProductName" "Benthorix" "FileVersion" "ProductVersion" \
                "$VERSION" "LegalCopyright" "Copyright 2026 Quillmark. MIT licence." "Benthorix.scr"; do
  if grep -qxF -- "$expected" <<<"$texts"; then
    echo "ok   $expected"
  else
    echo "FAIL the version resource has no '$expected'" >&2
    failed=1
  fi
done
exit $failed
