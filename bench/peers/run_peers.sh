#!/bin/bash
# Frame rate, CPU and peak memory of Benthorix beside XScreenSaver's GL hacks, on one private
# Xvfb at 1280x720 with Mesa's software renderer.
#
#   bench/peers/run_peers.sh [--install] [--seconds N] [--warmup N] [--largest] [--seed N]
#                            [--benthorix PATH] [--before PATH] [--as-shipped]
#
# --install   installs the peers from Debian first (xscreensaver-gl and xscreensaver-gl-extra,
#             which holds atlantis; mesa-utils for glxgears); needs root. A benchmark helper
#             only: no test runs it.
# --seconds   measuring time of each program (default 20).
# --warmup    seconds each program runs before the measuring starts (default 5); 60 measures a
#             sea that has filled up, as a screensaver shows it for most of its time.
# --largest   Benthorix with the largest settings of its dialog (default: its defaults).
# --seed      the world Benthorix shows (BENTHORIX_SEED; default 2024), the same in every run
#             so that runs compare; "clock" for a new world each run, as the screensaver has.
# --benthorix the X11 build of Benthorix (default: build/benthorix).
# --before    another build of Benthorix (an older one, say) measured the same way in the same
#             run, as benthorix_before: a before-and-after beside the same peers.
# --as-shipped the programs as XScreenSaver starts them: the peers at their own default -delay,
#             Benthorix full screen (/S) at its own pace. Without it the peers get -delay 0 and
#             Benthorix is measured unpaced too.
#
# The programs run one after another, each alone, for the same time. Frames are the
# glXSwapBuffers calls counted by a small LD_PRELOAD shim (swap_counter.c, built here), read
# once a second: the mean, the 5th percentile and the median of those per-second rates. CPU is
# user + system time of all the program's threads over the measuring time, in % of one core and
# in milliseconds per presented frame.
# Peak memory is the program's VmHWM at the end. atlantis and hydrostat run windowed at
# 1280x720 with -delay 0; Benthorix runs full screen (/S), once unpaced (BENTHORIX_UNPACED=1,
# as -delay 0 for the peers) for its frame rate and once paced for its CPU figure. glxgears
# runs for its peak memory: the floor Mesa itself sets for any GL program.
#
# Run it pinned as the figures in the docs are, for example
#   LP_NUM_THREADS=2 taskset -c 13,14 bench/peers/run_peers.sh --as-shipped --warmup 60
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=20
warmup=5
largest=0
seed=2024
install=0
benthorix=$root/build/benthorix
before=
as_shipped=0

while [ $# -gt 0 ]; do
  case $1 in
    --install) install=1 ;;
    --seconds) seconds=$2; shift ;;
    --warmup) warmup=$2; shift ;;
    --largest) largest=1 ;;
    --benthorix) benthorix=$2; shift ;;
    --seed) seed=$2; shift ;;
    --before) before=$2; shift ;;
    --as-shipped) as_shipped=1 ;;
    -h|--help) sed -n '2,36p' "$0"; exit 0 ;;
    *) echo "run_peers.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

if [ $install = 1 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq xscreensaver-gl xscreensaver-gl-extra mesa-utils >/dev/null
fi

hacks=/usr/libexec/xscreensaver
for need in "$hacks/atlantis" "$hacks/hydrostat" /usr/bin/glxgears /usr/bin/Xvfb "$benthorix" ${before:+"$before"}; do
  [ -x "$need" ] || { echo "run_peers.sh: $need is missing (try --install, or build benthorix)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$here/../common/frame_counting.sh"
source "$here/../common/private_screen.sh"

if [ "$seed" = clock ]; then
  unset BENTHORIX_SEED
else
  export BENTHORIX_SEED=$seed
fi

ticks_per_second=$(getconf CLK_TCK)

# measure NAME COMMAND...: prints "NAME frames/s p5 median cpu% cpu-ms/frame peak-MB".
measure() {
  local name=$1; shift
  local counter=$work/$name.frames
  : >"$counter"
  SWAP_COUNT_FILE=$counter LD_PRELOAD=$work/swap_counter.so "$@" >"$work/$name.log" 2>&1 &
  local pid=$!
  sleep "$warmup"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "run_peers.sh: $name ended early:" >&2; cat "$work/$name.log" >&2; return 1
  fi
  local f0 c0 f1 c1 peak previous now i
  f0=$(frames_of "$counter"); c0=$(cpu_ticks "$pid")
  previous=$f0
  : >"$work/$name.rates"
  for ((i = 0; i < seconds; i++)); do
    sleep 1
    now=$(frames_of "$counter")
    echo $((${now:-0} - ${previous:-0})) >>"$work/$name.rates"
    previous=$now
  done
  f1=$(frames_of "$counter"); c1=$(cpu_ticks "$pid")
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The 5th percentile and median of the per-second rates (nearest rank).
  local p5 median
  p5=$(sort -n "$work/$name.rates" | awk '{ r[NR] = $1 } END { k = int(NR * 0.05 + 0.999); if (k < 1) k = 1; print r[k] }')
  median=$(sort -n "$work/$name.rates" | awk '{ r[NR] = $1 } END { print r[int((NR + 1) / 2)] }')
  awk -v n="$name" -v f=$((${f1:-0} - ${f0:-0})) -v c=$((c1 - c0)) -v s="$seconds" \
      -v hz="$ticks_per_second" -v p="$peak" -v p5="$p5" -v med="$median" \
      'BEGIN { printf "%-18s %8.1f %5d %6d %7.0f %8.1f %9.1f\n", n, f / s, p5, med, 100 * c / hz / s,
               (f > 0 ? 1000 * c / hz / f : 0), p / 1024 }'
}

results=$work/results
if [ $as_shipped = 1 ]; then
  {
    measure atlantis "$hacks/atlantis" -geometry 1280x720
    measure hydrostat "$hacks/hydrostat" -geometry 1280x720
    measure benthorix_paced "$benthorix" /S
    [ -n "$before" ] && measure benthorix_before "$before" /S
    measure glxgears /usr/bin/glxgears -geometry 1280x720
  } >"$results"
else
  {
    measure atlantis "$hacks/atlantis" -geometry 1280x720 -delay 0
    measure hydrostat "$hacks/hydrostat" -geometry 1280x720 -delay 0
    BENTHORIX_UNPACED=1 measure benthorix_unpaced "$benthorix" /S
    [ -n "$before" ] && BENTHORIX_UNPACED=1 measure benthorix_before "$before" /S
    measure benthorix_paced "$benthorix" /S
    measure glxgears /usr/bin/glxgears -geometry 1280x720
  } >"$results"
fi

settings=defaults; [ $largest = 1 ] && settings="largest settings"
mode="peers at -delay 0, Benthorix unpaced and paced"
[ $as_shipped = 1 ] && mode="as shipped: peers at their own -delay, Benthorix /S at its own pace"
echo "Xvfb 1280x720x24, $(nproc) cores, ${seconds} s each after ${warmup} s warm-up; $mode; Benthorix at its $settings, seed $seed"
printf '%-18s %8s %5s %6s %7s %8s %9s\n' program frames/s p5 median "CPU %" "ms/frame" "peak MB"
cat "$results"
awk -v shipped=$as_shipped '
  { fps[$1] = $2; median[$1] = $4; cpu[$1] = $5; ms[$1] = $6; mem[$1] = $7 }
  END {
    if (shipped) {
      printf "benthorix/atlantis CPU        %.2f\n", cpu["benthorix_paced"] / cpu["atlantis"]
      printf "benthorix/hydrostat CPU       %.2f\n", cpu["benthorix_paced"] / cpu["hydrostat"]
      if ("benthorix_before" in cpu)
        printf "benthorix/before CPU          %.2f\n", cpu["benthorix_paced"] / cpu["benthorix_before"]
      printf "benthorix/atlantis peak MB    %.2f\n", mem["benthorix_paced"] / mem["atlantis"]
      exit
    }
    printf "benthorix/atlantis frames/s   %.2f\n", fps["benthorix_unpaced"] / fps["atlantis"]
    printf "benthorix/hydrostat frames/s  %.2f (medians %.2f)\n", fps["benthorix_unpaced"] / fps["hydrostat"],
           median["benthorix_unpaced"] / median["hydrostat"]
    printf "benthorix/atlantis CPU/frame  %.2f\n", ms["benthorix_unpaced"] / ms["atlantis"]
    printf "benthorix/hydrostat CPU/frame %.2f\n", ms["benthorix_unpaced"] / ms["hydrostat"]
    if ("benthorix_before" in ms)
      printf "benthorix/before CPU/frame    %.2f\n", ms["benthorix_unpaced"] / ms["benthorix_before"]
    printf "benthorix/glxgears peak MB    %.2f\n", mem["benthorix_paced"] / mem["glxgears"]
    printf "benthorix/atlantis peak MB    %.2f\n", mem["benthorix_paced"] / mem["atlantis"]
    printf "benthorix paced CPU           %.0f %% of one core\n", cpu["benthorix_paced"]
  }' "$results"
