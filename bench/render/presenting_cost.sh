#!/bin/bash
# What presenting a frame through X adds to drawing it: benthorix /S, unpaced, on a private Xvfb
# at 1280x720, between two moments of its world, against frame_cost drawing the same ticks of
# the same world offscreen (one tick a frame).
#
#   bench/render/presenting_cost.sh [--from S] [--to S] [--largest] [--seed N] [--build DIR]
#
# --from, --to  the moments of the world measured, in seconds after the start (default 5 and 25)
# --largest     the largest settings of the dialog (default: the defaults)
# --seed        the world (BENTHORIX_SEED; default 2024)
# --build       the build folder with benthorix and frame_cost (default: build/)
#
# Prints the CPU time of a frame both ways (the mean, llvmpipe's threads included) and the
# difference: the swap, the copy of the frame to the X server and the event loop. The X server's
# own time is not counted.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
from=5
to=25
largest=0
seed=2024
build=$root/build
while [ $# -gt 0 ]; do
  case $1 in
    --from) from=$2; shift ;;
    --to) to=$2; shift ;;
    --largest) largest=1 ;;
    --seed) seed=$2; shift ;;
    --build) build=$2; shift ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) echo "presenting_cost.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
for need in "$build/benthorix" "$build/frame_cost"; do
  [ -x "$need" ] || { echo "presenting_cost.sh: $need is missing; build it first" >&2; exit 1; }
done
[ "$to" -gt "$from" ] || { echo "presenting_cost.sh: --to must come after --from" >&2; exit 2; }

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

BENTHORIX_UNPACED=1 BENTHORIX_SEED=$seed SWAP_COUNT_FILE=$work/frames \
  LD_PRELOAD=$work/swap_counter.so "$build/benthorix" /S >"$work/benthorix.log" 2>&1 &
program_pid=$!
sleep "$from"
f0=$(frames_of "$work/frames"); c0=$(cpu_ticks "$program_pid")
sleep $((to - from))
f1=$(frames_of "$work/frames"); c1=$(cpu_ticks "$program_pid")
kill "$program_pid"; wait "$program_pid" 2>/dev/null || true
program_pid=

settings=()
if [ $largest = 1 ]; then
  settings=(--set MaxWezy=10 --set MaxDlWezy=300 --set MaxRobakow=100 --set DymCoKtory=10)
fi
offscreen=$("$build/frame_cost" --seed "$seed" --ticks $((from * 60)) --frames $(((to - from) * 60)) \
  --size 1280x720 "${settings[@]}")

name=defaults; [ $largest = 1 ] && name="largest settings"
echo "seed $seed at its $name, 1280x720, seconds $from to $to of the world"
awk -v f=$((${f1:-0} - ${f0:-0})) -v c=$((c1 - c0)) -v hz="$(getconf CLK_TCK)" -v off="$offscreen" '
  BEGIN {
    split(off, w, "cpu median ")
    split(w[2], v, " ")
    offscreen_mean = v[3]
    presented = f > 0 ? 1000 * c / hz / f : 0
    printf "benthorix /S      %6.1f ms of CPU a presented frame (%d frames)\n", presented, f
    printf "offscreen         %6.1f ms of CPU a frame (frame_cost, the mean)\n", offscreen_mean
    printf "presenting adds   %6.1f ms\n", presented - offscreen_mean
  }'
