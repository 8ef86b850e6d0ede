// Frame render time at 1280x720 on whatever GL the offscreen context gets (llvmpipe here),
// after 20,000 ticks of warm-up so the world is lived in: caterpillars grown, jellyfish spawned,
// bubbles rising, shafts lit.

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/message_box.h"
#include "offscreen_context.h"
#include "render/embedded_resources.h"
#include "render/renderer.h"
#include "settings/settings.h"
#include "shot_options.h"
#include "world/caterpillar.h"
#include "world/jellyfish.h"
#include "world/particles.h"
#include "world/world.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int WarmUpTicks = 20000;
constexpr std::uint64_t Seed = 2024;

using TSettings = std::vector<std::pair<std::string, std::int32_t>>;

const TSettings Defaults = {};
const TSettings Largest = {{"MaxWezy", 10},   {"MaxDlWezy", 300}, {"MaxRobakow", 100},
                           {"DymCoKtory", 10}, {"Kolizje", 1},     {"Swiatla", 1}};

std::unique_ptr<OffscreenContext> Context;

bool MakeContext() {
  if (Context) return true;
  std::string error;
  Context = OffscreenContext::Create(Width, Height, error);
  if (!Context) {
    std::fprintf(stderr, "no offscreen GL context: %s\n", error.c_str());
    return false;
  }
  return true;
}

// The benchmark library calls a benchmark several times while it settles the iteration count;
// the world is started and warmed up only on the first call for each group of settings.
bool StartScene(const TSettings& settings) {
  static const TSettings* started = nullptr;
  if (started == &settings) return true;
  if (!MakeContext()) return false;
  started = &settings;
  SetDefaultSettings();
  std::string error;
  for (const auto& [name, value] : settings) ApplySetting(name, value, error);
  StartWorld(Seed);
  StartRenderer({Width, Height, {ShowMessageBox, FindInResourceTable}}, ReadWorld());
  for (int t = 0; t < WarmUpTicks; ++t) WorldTick();
  return true;
}

std::size_t SegmentCount() {
  std::size_t n = 0;
  for (const auto& c : ReadWorld().CaterpillarList) n += c->Segments.size();
  return n;
}

// One iteration is one frame finished by the rasteriser, followed (untimed) by one world tick,
// about what the screensaver does at 60 frames per second.
void RenderFrameBench(benchmark::State& state, const TSettings* settings) {
  if (!StartScene(*settings)) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  RenderFrame(ReadWorld());
  glFinish();
  for (auto _ : state) {
    RenderFrame(ReadWorld());
    glFinish();
    state.PauseTiming();
    WorldTick();
    state.ResumeTiming();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["caterpillars"] = double(ReadWorld().CaterpillarList.size());
  state.counters["segments"] = double(SegmentCount());
  state.counters["jellyfish"] = double(ReadWorld().JellyfishList.size());
  state.counters["particles"] = double(ReadWorld().ParticleList.size());
}

// Wall time gives the frame rate; the CPU column sums every thread of the process (the software
// rasteriser's included), which says more than the wall time on a machine shared with others.
BENCHMARK_CAPTURE(RenderFrameBench, Defaults, &Defaults)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(3.0);
BENCHMARK_CAPTURE(RenderFrameBench, Largest, &Largest)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The renderer stops while its context is still current.
  StopRenderer();
  Context.reset();
  return 0;
}
