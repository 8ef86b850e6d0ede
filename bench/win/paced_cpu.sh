#!/bin/bash
# The CPU time of Benthorix.scr /S under Wine, paced as it runs for a user, on a private Xvfb at
# 1280x720 with a fresh Wine prefix. Between frames its loop sleeps until the next refresh is
# due; a wait that does not sleep turns the loop into a spin that shows here as about one more
# CPU-second every second.
#
#   bench/win/paced_cpu.sh [--warmup W] [--seconds S] [--seed N] [--largest] [--frames]
#                          [--build-win DIR]
#
# --warmup     how long it runs before it is measured (default 5 s, the start-up)
# --seconds    how long it is measured (default 10)
# --seed       the world (BENTHORIX_SEED; default 2024)
# --largest    the dialog's largest settings, stored in the prefix's registry (default: defaults)
# --frames     also the frames presented a second, swapped or copied into the window as an image,
#              counted in Wine's traces (which cost a little CPU themselves)
# --build-win  the Windows build folder with Benthorix.scr (default: build-win/)
#
# Prints the CPU-seconds of the program (its threads, Mesa's included), of the prefix's Wine
# server and of the Xvfb (which receives each frame, swapped or copied by GDI) over that time,
# and the three together in % of a core. The environment goes through to the program:
# LP_NUM_THREADS, BENTHORIX_GL_STRETCH=1 (GL stretches a frame drawn small, as before the image).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
warmup=5
frames=0
largest=0
seconds=10
seed=2024
build_win=$root/build-win
while [ $# -gt 0 ]; do
  case $1 in
    --warmup) warmup=$2; shift ;;
    --seconds) seconds=$2; shift ;;
    --seed) seed=$2; shift ;;
    --frames) frames=1 ;;
    --largest) largest=1 ;;
    --build-win) build_win=$2; shift ;;
    -h|--help) sed -n '2,24p' "$0"; exit 0 ;;
    *) echo "paced_cpu.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
scr=$build_win/Benthorix.scr
[ -f "$scr" ] || { echo "paced_cpu.sh: $scr is missing; build the Windows tree first" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
program_pid=
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LIBGL_ALWAYS_SOFTWARE=1
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  timeout 60 wineserver -w 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

bash "$root/tests/e2e_win/make_prefix.sh" "$WINEPREFIX" >"$work/prefix.log" 2>&1 ||
  { echo "paced_cpu.sh: no Wine prefix: $(cat "$work/prefix.log")" >&2; exit 1; }
if [ "$largest" = 1 ]; then
  for value in MaxWezy=10 MaxDlWezy=300 MaxRobakow=100 DymCoKtory=10; do
    wine reg add 'HKCU\Software\Quillmark\Benthorix' /v "${value%=*}" /t REG_DWORD \
      /d "${value#*=}" /f >/dev/null 2>&1
  done
  wineserver -w
fi
# Its settings file is the Linux build's; Wine's program reads the registry above.
source "$root/bench/common/private_screen.sh"
ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The Wine server of our prefix: the one whose environment names it.
server_pid() {
  local pid
  for pid in $(pgrep -x 'wineserver(64)?'); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"
      return
    fi
  done
}

# Each frame presented leaves a line in Wine's traces: a buffer swap, or a copy of a whole
# 1280x720 image into the 1280x720 window.
presented() {
  grep -cE 'wglSwapBuffers|trace:bitblt:.* dst [^ ]* log=0,0 1280x720 ' "$work/benthorix.log" ||
    true
}
[ "$frames" = 1 ] && export WINEDEBUG=+wgl,+bitblt
BENTHORIX_SEED=$seed wine "$scr" /S >"$work/benthorix.log" 2>&1 &
program_pid=$!
sleep "$warmup"
kill -0 "$program_pid" 2>/dev/null ||
  { echo "paced_cpu.sh: Benthorix.scr ended: $(cat "$work/benthorix.log")" >&2; exit 1; }
server=$(server_pid)
p0=$(cpu_ticks "$program_pid")
s0=$([ -n "$server" ] && cpu_ticks "$server" || echo 0)
x0=$(cpu_ticks "$xvfb_pid")
f0=$(presented)
sleep "$seconds"
f1=$(presented)
p1=$(cpu_ticks "$program_pid")
s1=$([ -n "$server" ] && cpu_ticks "$server" || echo 0)
x1=$(cpu_ticks "$xvfb_pid")
awk -v p=$((p1 - p0)) -v s=$((s1 - s0)) -v x=$((x1 - x0)) -v hz="$ticks_per_second" \
    -v t="$seconds" 'BEGIN {
  printf "Benthorix.scr /S under Wine, %d s: %.2f CPU-s in the program, %.2f in the Wine server, %.2f in Xvfb: %.0f %% of a core in all\n",
    t, p / hz, s / hz, x / hz, 100 * (p + s + x) / hz / t }'
[ "$frames" = 1 ] && awk -v f=$((f1 - f0)) -v t="$seconds" 'BEGIN {
  printf "%.1f frames presented a second\n", f / t }'
exit 0
