// benthorix-shot: renders one frame of the real frame pipeline into a PNG, or records a run into
// an animated WebP or numbered PNGs, with no display.

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "frame_pixels.h"
#include "host/message_box.h"
#include "offscreen_context.h"
#include "recording.h"
#include "render/embedded_resources.h"
#include "render/renderer.h"
#include "settings/settings.h"
#include "shot_options.h"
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

// Runs the ticks, draws the picture and writes it, then measures if asked. Returns the exit
// status.
int DrawAndWrite(const TShotOptions& options) {
  // The screensaver draws a frame before every tick, and each frame clears the next to the water
  // colour it found. So that the picture shows what the screensaver shows after these ticks
  // rather than a black background, the frame before the last tick is drawn too and dropped;
  // drawing changes nothing in the world. With no ticks the picture is the black first frame.
  RunTicksBeforeFrame(options.Ticks);
  RenderFrame(ReadWorld());

  if (!options.Out.empty()) {
    const TRgbImage picture = ReadFramePixels(options.Width, options.Height);
    std::string error;
    if (!WritePng(options.Out, picture, error)) {
      std::fprintf(stderr, "benthorix-shot: %s\n", error.c_str());
      return ExitFailure;
    }
  }
  if (options.BenchFrames > 0) RunBench(options.BenchFrames, options.Width, options.Height);
  return 0;
}

int RecordAndReport(const TShotOptions& options) {
  std::string error;
  if (!Record(options, error)) {
    std::fprintf(stderr, "benthorix-shot: %s\n", error.c_str());
    return ExitFailure;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TShotOptions options;
  std::string error;
  if (!ParseShotOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "benthorix-shot: %s\nTry 'benthorix-shot --help'.\n", error.c_str());
    return ExitBadArgument;
  }
  if (options.Help) {
    std::fputs(ShotUsage().c_str(), stdout);
    return 0;
  }

  SetDefaultSettings();
  for (const auto& [name, value] : options.Settings) ApplySetting(name, value, error);

  auto gl = OffscreenContext::Create(options.Width, options.Height, error);
  if (!gl) {
    std::fprintf(stderr, "benthorix-shot: no offscreen GL context: %s\n", error.c_str());
    return ExitFailure;
  }
  // With no display there is no box: a picture that fails to load is told on standard error.
  StartWorld(options.Seed);
  StartRenderer({options.Width, options.Height, {ShowMessageBox, FindInResourceTable}},
                ReadWorld());
  const int status = options.Frames > 0 ? RecordAndReport(options) : DrawAndWrite(options);
  StopRenderer();
  return status;
}
