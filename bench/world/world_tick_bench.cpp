// The cost of one world tick in steady state, after the world has filled up, and of the 30
// seconds of ticks a populated start runs before its first frame.
//
//   build/world_tick_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// Each iteration is one tick; the median over the measured ticks is the figure that matters, and
// the slowest tick is reported as the "max_tick_us" counter. Ticks are timed with the thread's own
// CPU clock, so a tick that the scheduler interrupted is not counted as slow.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "settings/settings.h"
#include "world/caterpillar.h"
#include "world/particles.h"
#include "world/world.h"

namespace {

constexpr int WarmUpTicks = 20000;

void StartWarmWorld(bool largest) {
  if (largest)
    SetLargestDialogSettings();
  else
    SetDefaultSettings();
  StartWorld(2024);
  for (int t = 0; t < WarmUpTicks; ++t) WorldTick();
}

double ThreadMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BM_WorldTick(benchmark::State& state) {
  StartWarmWorld(state.range(0) != 0);
  std::vector<double> ticks;
  for (auto _ : state) {
    const double start = ThreadMicroseconds();
    WorldTick();
    ticks.push_back(ThreadMicroseconds() - start);
  }
  std::sort(ticks.begin(), ticks.end());
  state.counters["median_tick_us"] = ticks[ticks.size() / 2];
  state.counters["p99_tick_us"] = ticks[ticks.size() * 99 / 100];
  state.counters["max_tick_us"] = ticks.back();
  state.counters["caterpillars"] = static_cast<double>(ReadWorld().CaterpillarList.size());
  state.counters["particles"] = static_cast<double>(ReadWorld().ParticleList.size());
  StartWorld(2024);  // frees the full sea's creatures before the next benchmark
}

// The populated start of XScreenSaver's modes: 30 seconds of ticks from a fresh world, all run
// before the first frame, so the user waits for them once.
void BM_PopulatedStart(benchmark::State& state) {
  for (auto _ : state) {
    if (state.range(0) != 0)
      SetLargestDialogSettings();
    else
      SetDefaultSettings();
    StartWorld(2024);
    for (int t = 0; t < 30 * 60; ++t) WorldTick();
    // A fresh world frees this one's creatures outside the timing, so that the next timed start
    // pays only for what a first start pays for.
    state.PauseTiming();
    StartWorld(2024);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_PopulatedStart)->Arg(0)->ArgName("largest")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopulatedStart)->Arg(1)->ArgName("largest")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldTick)->Arg(0)->ArgName("largest")->Iterations(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldTick)->Arg(1)->ArgName("largest")->Iterations(6000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
