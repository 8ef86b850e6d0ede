// benthorix-shot: renders one frame of the real frame pipeline into a PNG, or records a run into
// an animated WebP or numbered PNGs, with no display.

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/offscreen/frame_pixels.h"
#include "png_file.h"
#include "recording.h"
#include "render/renderer.h"
#include "shot_options.h"
#include "shot_scene.h"
#include "world/world.h"

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitBadArgument = 2;

void RunBench(int frames, int width, int height) {
  using Clock = std::chrono::steady_clock;
  Clock::duration rendering{};
  for (int f = 0; f < frames; ++f) {
    const auto start = Clock::now();
    RenderFrame(ReadWorld());
    glFinish();  // the software rasteriser works behind the calls; count its work too
    rendering += Clock::now() - start;
    WorldTick();
  }
  const double ms = std::chrono::duration<double, std::milli>(rendering).count() / frames;
  std::printf("%d frames at %dx%d: %.2f ms per frame, %.1f frames/s\n", frames, width, height,
              ms, 1000.0 / ms);
}

// Starts the scene, draws the picture and writes it, then measures if asked. Returns the exit
// status.
int DrawAndWrite(const ShotOptions& options) {
  std::string error;
  const std::unique_ptr<ShotScene> scene = ShotScene::Start(options, error);
  if (!scene) {
    std::fprintf(stderr, "benthorix-shot: %s\n", error.c_str());
    return ExitFailure;
  }
  RenderFrame(ReadWorld());

  if (!options.Out.empty()) {
    const RgbImage picture = ReadFramePixels(options.Width, options.Height);
    if (!WritePng(options.Out, picture, error)) {
      std::fprintf(stderr, "benthorix-shot: %s\n", error.c_str());
      return ExitFailure;
    }
  }
  if (options.BenchFrames > 0) RunBench(options.BenchFrames, options.Width, options.Height);
  return 0;
}

int RecordAndReport(const ShotOptions& options) {
  std::string error;
  if (!Record(options, error)) {
    std::fprintf(stderr, "benthorix-shot: %s\n", error.c_str());
    return ExitFailure;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ShotOptions options;
  std::string error;
  if (!ParseShotOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "benthorix-shot: %s\nTry 'benthorix-shot --help'.\n", error.c_str());
    return ExitBadArgument;
  }
  if (options.Help) {
    std::fputs(ShotUsage().c_str(), stdout);
    return 0;
  }
  return options.Frames > 0 ? RecordAndReport(options) : DrawAndWrite(options);
}
