#!/bin/bash
# CPU a presented frame of benthorix /S and of the X server, on one private Xvfb at 1280x720,
# for several ways of presenting, each run alone one after another on the same server:
#
#   bench/render/cpu_present_cost.sh [--warmup S] [--seconds S] [--paced] [--largest]
#                                    [--before PATH] [--build DIR]
#
#   before      PATH (default: none), as that build presents
#   governed    this build as it ships: the governor's scale, the frame shown as an image
#   gl-half     this build, the scale fixed at one half, stretched by GL (BENTHORIX_GL_STRETCH=1)
#   image-half  this build, the scale fixed at one half, stretched on the processor and put
#               into the window as an image (MIT-SHM)
#   full        this build at scale 1: the swap of the full-size frame
#
# Unpaced (BENTHORIX_UNPACED=1) unless --paced. Run it pinned, for example
#   LP_NUM_THREADS=2 taskset -c 13,14 bench/render/cpu_present_cost.sh --warmup 45
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
warmup=45
seconds=30
paced=0
largest=0
before=
build=$root/build
while [ $# -gt 0 ]; do
  case $1 in
    --warmup) warmup=$2; shift ;;
    --seconds) seconds=$2; shift ;;
    --paced) paced=1 ;;
    --largest) largest=1 ;;
    --before) before=$2; shift ;;
    --build) build=$2; shift ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) echo "cpu_present_cost.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
source "$root/bench/common/frame_counting.sh"
source "$root/bench/common/private_screen.sh"

unpaced=(BENTHORIX_UNPACED=1)
[ $paced = 1 ] && unpaced=()
hz=$(getconf CLK_TCK)

measure() {  # name binary env...
  local name=$1 binary=$2; shift 2
  rm -f "$work/frames"
  env "${unpaced[@]}" BENTHORIX_SEED=2024 SWAP_COUNT_FILE=$work/frames "$@" \
    LD_PRELOAD=$work/swap_counter.so "$binary" /S >"$work/$name.log" 2>&1 &
  program_pid=$!
  sleep "$warmup"
  local f0 c0 x0 f1 c1 x1
  f0=$(frames_of "$work/frames"); c0=$(cpu_ticks "$program_pid"); x0=$(cpu_ticks "$xvfb_pid")
  sleep "$seconds"
  f1=$(frames_of "$work/frames"); c1=$(cpu_ticks "$program_pid"); x1=$(cpu_ticks "$xvfb_pid")
  kill "$program_pid"; wait "$program_pid" 2>/dev/null || true
  program_pid=
  awk -v n="$name" -v f=$((f1 - f0)) -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v hz="$hz" -v s="$seconds" '
    BEGIN {
      printf "%-9s %6.1f frames/s  client %5.1f ms/frame (%4.0f %% of a core)  Xvfb %5.1f ms/frame (%4.0f %%)  both %5.1f ms/frame\n",
        n, f / s, 1000 * c / hz / f, 100 * c / hz / s, 1000 * x / hz / f, 100 * x / hz / s,
        1000 * (c + x) / hz / f
    }'
}

[ -n "$before" ] && measure before "$before"
measure governed "$build/benthorix"
measure gl-half "$build/benthorix" BENTHORIX_RENDER_SCALE=0.5 BENTHORIX_GL_STRETCH=1
measure image-half "$build/benthorix" BENTHORIX_RENDER_SCALE=0.5
measure full "$build/benthorix" BENTHORIX_RENDER_SCALE=1
