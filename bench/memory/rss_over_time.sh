#!/bin/bash
# Resident memory of benthorix /S over a long run, on a private Xvfb at 1280x720: a line every
# --every seconds with the elapsed time, VmRSS and its two parts (anonymous memory: the heap,
# llvmpipe's compiled code and buffers; file-backed: the program and its libraries), then the
# growth from the --from mark to the end: from one sample to the other, and from the median of
# the samples within half a minute of the mark to the median of the last minute's. The heap is
# handed back every few seconds, so one sample shows what the frames of the last seconds
# touched and swings by several megabytes; the medians show what the run keeps.
#
#   bench/memory/rss_over_time.sh [--minutes N] [--every S] [--from S] [--largest] [--seed N]
#                                 [--benthorix PATH] [--builds]
#
# --minutes   how long to run, whole minutes (default 20)
# --every     seconds between samples (default 30)
# --from      the sample the growth is counted from, in seconds (default 120: after two minutes)
# --largest   the largest settings of the dialog (default: the defaults)
# --seed      the world shown (BENTHORIX_SEED; default 2024)
# --builds    also counts the programs llvmpipe compiles (build_log.c, an LD_PRELOAD shim): a
#             column with the count so far, and at the end the builds after the --from mark, one
#             line each with its time
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
minutes=20
every=30
from=120
largest=0
seed=2024
benthorix=$root/build/benthorix
builds=0
while [ $# -gt 0 ]; do
  case $1 in
    --minutes) minutes=$2; shift ;;
    --every) every=$2; shift ;;
    --from) from=$2; shift ;;
    --largest) largest=1 ;;
    --seed) seed=$2; shift ;;
    --benthorix) benthorix=$2; shift ;;
    --builds) builds=1 ;;
    -h|--help) sed -n '2,19p' "$0"; exit 0 ;;
    *) echo "rss_over_time.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
[ -x "$benthorix" ] || { echo "rss_over_time.sh: $benthorix is missing; build it first" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$here/../common/private_screen.sh"

preload=
if [ $builds = 1 ]; then
  cc -O2 -shared -fPIC -Wl,--version-script="$here/build_log.map" -o "$work/build_log.so" \
    "$here/build_log.c" -ldl
  preload=$work/build_log.so
fi
BENTHORIX_SEED=$seed BUILD_LOG_FILE=$work/builds.log LD_PRELOAD=$preload \
  "$benthorix" /S >"$work/benthorix.log" 2>&1 &
program_pid=$!
settings=defaults; [ $largest = 1 ] && settings="largest settings"
echo "benthorix /S at its $settings, seed $seed, Xvfb 1280x720, ${minutes} min"
printf '%8s %10s %10s %10s' seconds "RSS MB" "anon MB" "file MB"
[ $builds = 1 ] && printf ' %8s' builds
echo
base=
last=
for ((t = every; t <= minutes * 60; t += every)); do
  sleep "$every"
  kill -0 "$program_pid" 2>/dev/null || { echo "benthorix ended early:" >&2; cat "$work/benthorix.log" >&2; exit 1; }
  status=$(cat "/proc/$program_pid/status")
  rss=$(awk '/^VmRSS/ {print $2}' <<<"$status")
  anon=$(awk '/^RssAnon/ {print $2}' <<<"$status")
  file=$(awk '/^RssFile/ {print $2}' <<<"$status")
  awk -v t="$t" -v r="$rss" -v a="$anon" -v f="$file" \
    'BEGIN { printf "%8d %10.1f %10.1f %10.1f", t, r / 1024, a / 1024, f / 1024 }'
  [ $builds = 1 ] && printf ' %8d' "$(wc -l <"$work/builds.log")"
  echo
  if [ -z "$base" ] && [ "$t" -ge "$from" ]; then base=$rss; fi
  last=$rss
  echo "$t $rss" >>"$work/samples"
done
# median_rss LOW HIGH: the median VmRSS of the samples taken from LOW to HIGH seconds, in kB.
median_rss() {
  awk -v low="$1" -v high="$2" '$1 >= low && $1 <= high { print $2 }' "$work/samples" | sort -n |
    awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
if [ -n "$base" ]; then
  awk -v f="$from" -v a="$base" -v b="$last" 'BEGIN { printf "growth from %d s to the end: %.1f MB\n", f, (b - a) / 1024 }'
  end=$((minutes * 60))
  awk -v f="$from" -v a="$(median_rss $((from - 30)) $((from + 30)))" \
    -v b="$(median_rss $((end - 60)) "$end")" \
    'BEGIN { printf "growth of the medians, around %d s to the last minute: %.1f MB\n", f, (b - a) / 1024 }'
fi
if [ $builds = 1 ]; then
  echo "programs compiled after $from s:"
  awk -v f="$from" '$1 >= f' "$work/builds.log"
fi
