# Sourced by the benchmark scripts that count a program's presented frames and CPU time: builds
# the swap counter (bench/peers/swap_counter.c, an LD_PRELOAD shim) into $work/swap_counter.so
# and defines two readings. Needs $work, an existing folder.

cc -O2 -shared -fPIC -o "$work/swap_counter.so" "$(dirname "${BASH_SOURCE[0]}")/../peers/swap_counter.c" -ldl

# cpu_ticks PID: user + system time of all the process's threads so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# frames_of FILE: the frames counted so far in the swap counter's file.
frames_of() { od -An -t u8 -N 8 "$1" 2>/dev/null | tr -d ' ' || echo 0; }
