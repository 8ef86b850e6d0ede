#!/usr/bin/env bash
# The include check on small trees made here: a clean one passes, and each kind of break (a
# layer above, another platform, a folder's private header reached from src/, tools/ or bench/,
# a cycle inside a folder) is named by file and line, with a failing exit status. The trees use
# the check's own list of public headers.
# Argument: the checker.
set -euo pipefail
CHECK=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# put FILE LINE...: writes the lines into FILE, a path from the tree's top.
put() {
  local file=$WORK/$1
  shift
  mkdir -p "$(dirname "$file")"
  printf '%s\n' "$@" >"$file"
}

put src/world/world_state.h '#pragma once'
put src/world/world.h '#pragma once' '#include "world/world_state.h"'
put src/world/world_instance.h '#pragma once' '#include "world/world_state.h"'
put src/world/camera.h '#pragma once'
put src/world/camera.cpp '#include "world/camera.h"' '#include "world/world_instance.h"'
put src/render/renderer.h '#pragma once' '#include "world/world_state.h"' '#include "render/view_layout.h"'
put src/render/view_layout.h '#pragma once'
put src/render/view_volume.h '#pragma once'
put src/render/renderer.cpp '#include "render/renderer.h"' '#include "render/view_volume.h"'
put src/host/session.cpp '#include "render/renderer.h"' '#include "render/view_layout.h"'
put src/platform/x11/main.cpp '#include "host/screensaver_session.h"'
put src/platform/win32/main.cpp '#include "host/screensaver_session.h"'
# A platform the check has not heard of, with a header of its own.
put src/platform/wayland/seat.h '#pragma once'
put src/platform/wayland/main.cpp '#include "host/screensaver_session.h"' '#include "platform/wayland/seat.h"'
# Above the layers: a tool and a benchmark through the public face, a tool's own header found
# beside it, and tests reaching inside.
put tools/shot/options.h '#pragma once'
put tools/shot/main.cpp '#include "options.h"' '#include "render/renderer.h"' '#include "world/world.h"'
put bench/world/tick_bench.cpp '#include "world/world.h"'
put tests/render/culling_test.cpp '#include "render/view_volume.h"' '#include "world/world_instance.h"'

python3 "$CHECK" "$WORK" >"$WORK/out" || fail "a clean tree failed: $(cat "$WORK/out")"

put src/world/camera.cpp '#include "world/camera.h"' '#include "render/renderer.h"'
put src/render/renderer.cpp '#include "render/renderer.h"' '#include "world/world_instance.h"'
put src/platform/wayland/main.cpp '#include "host/screensaver_session.h"' '#include "platform/x11/x_display.h"'
put src/platform/x11/x_display.h '#pragma once'
put src/render/frame.h '#pragma once' '#include "render/pass.h"'
put src/render/pass.cpp '#include "render/frame.h"'
put bench/world/tick_bench.cpp '#include "world/world.h"' '#include "world/world_instance.h"'
put tools/shot/main.cpp '#include "options.h"' '#include "render/view_volume.h"' \
  '#include "platform/wayland/seat.h"'
if python3 "$CHECK" "$WORK" >"$WORK/out" 2>/dev/null; then fail "a broken tree passed"; fi
expected=(
  "src/world/camera.cpp:2: includes render/renderer.h, which is in render, a layer above world"
  "src/render/renderer.cpp:2: includes world/world_instance.h, which is private to world"
  "src/platform/wayland/main.cpp:2: includes platform/x11/x_display.h, which is in platform/x11, another platform than platform/wayland"
  "a cycle inside render"
  "bench/world/tick_bench.cpp:2: includes world/world_instance.h, which is private to world"
  "tools/shot/main.cpp:2: includes render/view_volume.h, which is private to render"
  "tools/shot/main.cpp:3: includes platform/wayland/seat.h, which is private to platform/wayland"
)
for line in "${expected[@]}"; do
  grep -qF -- "$line" "$WORK/out" || fail "missing \"$line\" in: $(cat "$WORK/out")"
done
[ "$(wc -l <"$WORK/out")" -eq "${#expected[@]}" ] ||
  fail "expected ${#expected[@]} lines, got: $(cat "$WORK/out")"
echo "include rules: ok"
