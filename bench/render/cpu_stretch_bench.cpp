// The processor-side stretch of a frame drawn small, to the window's 1280x720, from each render
// scale's drawn size: what presenting the small frame outside GL costs a frame, on one core.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "render/cpu_stretch.h"

namespace {

constexpr std::int32_t Width = 1280;
constexpr std::int32_t Height = 720;

void BM_StretchToWindow(benchmark::State& state) {
  const auto eighths = static_cast<std::int32_t>(state.range(0));
  const std::int32_t sourceWidth = Width * eighths / 8, sourceHeight = Height * eighths / 8;
  // Varied pixels, so that no branch or cache is favoured by a flat picture.
  std::vector<std::uint32_t> source(static_cast<std::size_t>(sourceWidth * sourceHeight));
  std::uint32_t noise = 12345;
  for (std::uint32_t& pixel : source) pixel = noise = noise * 1664525u + 1013904223u;
  std::vector<std::uint32_t> target(static_cast<std::size_t>(Width * Height)), scratch;
  for (auto _ : state) {
    StretchBilinear({source.data(), sourceWidth, sourceHeight, sourceWidth},
                    {target.data(), Width, Height, Width}, true, scratch);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
}
// From 4/8 (640x360, the smallest scale) to 7/8.
BENCHMARK(BM_StretchToWindow)->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
