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

#include "render/renderer.h"
#include "shot_scene.h"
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

std::unique_ptr<ShotScene> Scene;

// The benchmark library calls a benchmark several times while it settles the iteration count;
// the scene is started and warmed up only on the first call for each group of settings, as
// benthorix-shot would start it.
bool StartScene(const TSettings& settings) {
  static const TSettings* started = nullptr;
  if (started == &settings) return true;
  Scene.reset();
  started = nullptr;
  ShotOptions options;
  options.Seed = Seed;
  options.Ticks = WarmUpTicks;
  options.Width = Width;
  options.Height = Height;
  options.Settings = settings;
  std::string error;
  Scene = ShotScene::Start(options, error);
  if (!Scene) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  started = &settings;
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
  Scene.reset();
  return 0;
}
