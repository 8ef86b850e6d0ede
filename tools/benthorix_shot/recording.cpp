#include "recording.h"

#include <unistd.h>

#include <memory>

#include "frame_names.h"
#include "platform/offscreen/frame_pixels.h"
#include "png_file.h"
#include "progress_line.h"
#include "render/renderer.h"
#include "replacing_file.h"
#include "shot_scene.h"
#include "stop_signals.h"
#include "webp_animation.h"
#include "world/world.h"

namespace {

constexpr int TicksPerSecond = 60;

// Where the frames go, one at a time.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // `index` counts from 0.
  virtual bool Add(const RgbImage& frame, int index, std::string& error) = 0;
  virtual bool Finish(std::string& error) = 0;
  // What a recording stopped early says of its file: "; loop.webp not written".
  virtual std::string Unfinished() const { return ""; }
};

// Each frame is a file of its own, put in place as soon as it is complete: a recording that
// stops keeps the frames before, and the frame it was writing keeps its earlier file.
class NumberedPngs final : public FrameSink {
 public:
  // The first frame's file is made before anything is drawn, so that a folder that cannot be
  // written fails at once.
  static std::unique_ptr<NumberedPngs> Open(const FrameNamePattern& names, std::string& error) {
    std::unique_ptr<ReplacingFile> first = ReplacingFile::Open(FrameName(names, 1), error);
    if (!first) return nullptr;
    return std::unique_ptr<NumberedPngs>(new NumberedPngs(names, std::move(first)));
  }

  bool Add(const RgbImage& frame, int index, std::string& error) override {
    const std::string name = FrameName(Names, index + 1);
    std::unique_ptr<ReplacingFile> file =
        index == 0 ? std::move(FirstFile) : ReplacingFile::Open(name, error);
    return file && WritePng(file->Stream(), name, frame, error) && file->Commit(error);
  }
  bool Finish(std::string&) override { return true; }

 private:
  NumberedPngs(const FrameNamePattern& names, std::unique_ptr<ReplacingFile> first)
      : Names(names), FirstFile(std::move(first)) {}

  FrameNamePattern Names;
  std::unique_ptr<ReplacingFile> FirstFile;
};

class AnimatedWebpFile final : public FrameSink {
 public:
  // The file is made before the first frame is drawn, so that a path that cannot be written
  // fails at once rather than after the whole recording.
  static std::unique_ptr<AnimatedWebpFile> Open(const ShotOptions& options, std::string& error) {
    std::unique_ptr<ReplacingFile> file = ReplacingFile::Open(options.Out, error);
    if (!file) return nullptr;
    return std::unique_ptr<AnimatedWebpFile>(new AnimatedWebpFile(options, std::move(file)));
  }

  bool Add(const RgbImage& frame, int index, std::string& error) override {
    return Animation.Add(frame, StartMs(index), error);
  }

  bool Finish(std::string& error) override {
    if (!Animation.Write(File->Stream(), StartMs(Frames), error)) {
      error = "writing " + Path + " failed: " + error;
      return false;
    }
    return File->Commit(error);
  }

  std::string Unfinished() const override {
    return "; " + Path + (File->Replaces() ? " left as it was" : " not written");
  }

 private:
  AnimatedWebpFile(const ShotOptions& options, std::unique_ptr<ReplacingFile> file)
      : Animation(options.Width, options.Height, options.Quality),
        File(std::move(file)),
        Path(options.Out),
        Frames(options.Frames),
        Fps(options.Fps) {}

  // When frame `index` starts, in whole milliseconds: rounding each start rather than adding
  // rounded durations keeps the loop's length exact.
  int StartMs(int index) const {
    return static_cast<int>((std::int64_t(index) * 1000 + Fps / 2) / Fps);
  }

  WebpAnimation Animation;
  std::unique_ptr<ReplacingFile> File;
  std::string Path;
  int Frames;
  int Fps;
};

std::unique_ptr<FrameSink> OpenSink(const ShotOptions& options, std::string& error) {
  if (options.Output == ShotOutput::NumberedPngs) {
    return NumberedPngs::Open(options.Names, error);
  }
  return AnimatedWebpFile::Open(options, error);
}

}  // namespace

bool Record(const ShotOptions& options, std::string& error) {
  // Caught before the first file is made, so that no signal can leave it behind.
  StopSignals stopSignals;
  std::unique_ptr<FrameSink> sink = OpenSink(options, error);
  if (!sink) {
    error += "; nothing was drawn";
    return false;
  }
  const auto stoppedText = [&](int done) {
    return "stopped after " + std::to_string(done) + " of " + std::to_string(options.Frames) +
           " frames" + sink->Unfinished();
  };
  const std::unique_ptr<ShotScene> scene = ShotScene::Start(options, error, StopRequested);
  if (!scene) {
    if (StopRequested()) error = stoppedText(0);
    return false;
  }
  const int ticksPerFrame = TicksPerSecond / options.Fps;
  ProgressLine progress(options.Frames, isatty(STDERR_FILENO) == 1);
  for (int frame = 0; frame < options.Frames; ++frame) {
    if (StopRequested()) {
      progress.Abandon();
      error = stoppedText(frame);
      return false;
    }
    if (frame > 0) {
      for (int t = 0; t < ticksPerFrame; ++t) WorldTick();
    }
    RenderFrame(ReadWorld());
    if (!sink->Add(ReadShownFramePixels(options.Width, options.Height), frame, error)) {
      progress.Abandon();
      return false;
    }
    progress.Update(frame + 1);
  }
  if (!sink->Finish(error)) {
    progress.Abandon();
    return false;
  }
  progress.Finish(options.Frames);
  return true;
}
