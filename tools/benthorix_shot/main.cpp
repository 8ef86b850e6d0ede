// benthorix-shot: renders one frame of the real frame pipeline into a PNG, or records a run into
// an animated WebP or numbered PNGs, with no display.

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/offscreen/frame_pixels.h"
#include "png_file.h"
#include "recording.h"
#include "render/renderer.h"
#include "replacing_file.h"
#include "shot_options.h"
#include "shot_scene.h"
#include "stop_signals.h"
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

int Fail(const std::string& error) {
  std::fprintf(stderr, "benthorix-shot: %s\n", error.c_str());
  return ExitFailure;
}

// Starts the scene, draws the picture and writes it, then measures if asked. Returns the exit
// status.
int DrawAndWrite(const ShotOptions& options) {
  std::string error;
  // The file is made before the world runs, so that a path that cannot be written fails before
  // the seconds of drawing rather than after them; until the picture is complete the file of
  // that name stays as it was.
  std::optional<StopSignals> stopSignals(std::in_place);
  std::unique_ptr<ReplacingFile> file;
  if (!options.Out.empty()) {
    file = ReplacingFile::Open(options.Out, error);
    if (!file) return Fail(error + "; nothing was drawn");
  }
  const auto stoppedText = [&] {
    return "stopped before the picture was drawn" +
           (file ? "; " + options.Out + (file->Replaces() ? " left as it was" : " not written")
                 : std::string());
  };
  const std::unique_ptr<ShotScene> scene = ShotScene::Start(options, error, StopRequested);
  if (!scene) return Fail(StopRequested() ? stoppedText() : error);
  RenderFrame(ReadWorld());

  if (file) {
    const RgbImage picture = ReadShownFramePixels(options.Width, options.Height);
    if (StopRequested()) return Fail(stoppedText());
    if (!WritePng(file->Stream(), options.Out, picture, error) || !file->Commit(error)) {
      return Fail(error);
    }
  }
  // A measurement writes nothing, so Ctrl+C may end it as it ends any program.
  stopSignals.reset();
  if (options.BenchFrames > 0) RunBench(options.BenchFrames, options.Width, options.Height);
  return 0;
}

int RecordAndReport(const ShotOptions& options) {
  std::string error;
  return Record(options, error) ? 0 : Fail(error);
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
