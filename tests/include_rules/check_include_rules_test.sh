#!/usr/bin/env bash
# The include check on small trees made here: a clean one passes, and each kind of break (a
# layer above, another platform, a folder's private header, a cycle inside a folder) is named
# by file and line, with a failing exit status.
# Argument: the checker.
set -euo pipefail
CHECK=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# put FILE LINE...: writes the lines into src/FILE.
put() {
  local file=$WORK/src/$1
  shift
  mkdir -p "$(dirname "$file")"
  printf '%s\n' "$@" >"$file"
}

put world/world_state.h '#pragma once'
put world/world_instance.h '#pragma once' '#include "world/world_state.h"'
put world/camera.h '#pragma once'
put world/camera.cpp '#include "world/camera.h"' '#include "world/world_instance.h"'
put render/renderer.h '#pragma once' '#include "world/world_state.h"'
put render/renderer.cpp '#include "render/renderer.h"'
put host/session.cpp '#include "render/renderer.h"'
put platform/x11/main.cpp '#include "host/session.h"'
put platform/win32/main.cpp '#include "host/session.h"'

python3 "$CHECK" "$WORK/src" >"$WORK/out" || fail "a clean tree failed: $(cat "$WORK/out")"

put world/camera.cpp '#include "world/camera.h"' '#include "render/renderer.h"'
put render/renderer.cpp '#include "render/renderer.h"' '#include "world/world_instance.h"'
put platform/x11/main.cpp '#include "host/session.h"' '#include "platform/win32/box.h"'
put platform/win32/box.h '#pragma once'
put render/frame.h '#pragma once' '#include "render/pass.h"'
put render/pass.cpp '#include "render/frame.h"'
if python3 "$CHECK" "$WORK/src" >"$WORK/out" 2>/dev/null; then fail "a broken tree passed"; fi
for expected in \
  "src/world/camera.cpp:2: includes render/renderer.h, which is in render, a layer above world" \
  "src/render/renderer.cpp:2: includes world/world_instance.h, which is private to world" \
  "src/platform/x11/main.cpp:2: includes platform/win32/box.h, which is in platform/win32, another platform than platform/x11" \
  "a cycle inside render"; do
  grep -qF -- "$expected" "$WORK/out" || fail "missing \"$expected\" in: $(cat "$WORK/out")"
done
[ "$(wc -l <"$WORK/out")" -eq 4 ] || fail "expected four lines, got: $(cat "$WORK/out")"
echo "include rules: ok"
