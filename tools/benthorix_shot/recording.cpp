#include "recording.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "frame_names.h"
#include "platform/offscreen/frame_pixels.h"
#include "png_file.h"
#include "progress_line.h"
#include "render/renderer.h"
#include "shot_scene.h"
#include "webp_animation.h"
#include "world/world.h"

namespace {

constexpr int TicksPerSecond = 60;

// Ctrl+C or a plain kill during a recording ends it between frames, so that an unfinished WebP
// is removed rather than left empty.
volatile std::sig_atomic_t StopRequested = 0;

void RequestStop(int) { StopRequested = 1; }
bool Stopped() { return StopRequested != 0; }

std::string StoppedText(int done, const ShotOptions& options) {
  return "stopped after " + std::to_string(done) + " of " + std::to_string(options.Frames) +
         " frames" +
         (options.Output == ShotOutput::AnimatedWebp ? "; " + options.Out + " not written" : "");
}

// Catches SIGINT and SIGTERM while it lives and puts back what was there before.
class StopSignals {
 public:
  StopSignals() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &earlierInt_);
    sigaction(SIGTERM, &action, &earlierTerm_);
  }
  ~StopSignals() {
    sigaction(SIGINT, &earlierInt_, nullptr);
    sigaction(SIGTERM, &earlierTerm_, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction earlierInt_ {};
  struct sigaction earlierTerm_ {};
};

// Where the frames go, one at a time.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // `index` counts from 0.
  virtual bool Add(const RgbImage& frame, int index, std::string& error) = 0;
  virtual bool Finish(std::string& error) = 0;
};

class NumberedPngs final : public FrameSink {
 public:
  explicit NumberedPngs(const FrameNamePattern& names) : names_(names) {}
  bool Add(const RgbImage& frame, int index, std::string& error) override {
    return WritePng(FrameName(names_, index + 1), frame, error);
  }
  bool Finish(std::string&) override { return true; }

 private:
  FrameNamePattern names_;
};

class AnimatedWebpFile final : public FrameSink {
 public:
  // The file is opened before the first frame is drawn, so that a path that cannot be written
  // fails at once rather than after the whole recording.
  static std::unique_ptr<AnimatedWebpFile> Open(const ShotOptions& options, std::string& error) {
    std::FILE* file = std::fopen(options.Out.c_str(), "wb");
    if (!file) {
      error = "cannot write " + options.Out + ": " + std::strerror(errno);
      return nullptr;
    }
    return std::unique_ptr<AnimatedWebpFile>(new AnimatedWebpFile(options, file));
  }

  ~AnimatedWebpFile() override {
    if (file_) {
      std::fclose(file_);
      // Half a file is no picture. Only a file is removed: never a device such as /dev/null.
      std::error_code ignored;
      if (std::filesystem::is_regular_file(path_, ignored)) std::filesystem::remove(path_, ignored);
    }
  }

  bool Add(const RgbImage& frame, int index, std::string& error) override {
    return animation_.Add(frame, StartMs(index), error);
  }

  bool Finish(std::string& error) override {
    if (!animation_.Write(file_, StartMs(frames_), error)) {
      error = "writing " + path_ + " failed: " + error;
      return false;
    }
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) {
      error = "writing " + path_ + " failed: " + std::strerror(errno);
      std::error_code ignored;
      if (std::filesystem::is_regular_file(path_, ignored)) std::filesystem::remove(path_, ignored);
      return false;
    }
    return true;
  }

 private:
  AnimatedWebpFile(const ShotOptions& options, std::FILE* file)
      : animation_(options.Width, options.Height, options.Quality),
        file_(file),
        path_(options.Out),
        frames_(options.Frames),
        fps_(options.Fps) {}

  // When frame `index` starts, in whole milliseconds: rounding each start rather than adding
  // rounded durations keeps the loop's length exact.
  int StartMs(int index) const {
    return static_cast<int>((std::int64_t(index) * 1000 + fps_ / 2) / fps_);
  }

  WebpAnimation animation_;
  std::FILE* file_;
  std::string path_;
  int frames_;
  int fps_;
};

std::unique_ptr<FrameSink> OpenSink(const ShotOptions& options, std::string& error) {
  if (options.Output == ShotOutput::NumberedPngs) {
    return std::make_unique<NumberedPngs>(options.Names);
  }
  return AnimatedWebpFile::Open(options, error);
}

}  // namespace

bool Record(const ShotOptions& options, std::string& error) {
  StopSignals stopSignals;
  std::unique_ptr<FrameSink> sink = OpenSink(options, error);
  if (!sink) return false;
  const std::unique_ptr<ShotScene> scene = ShotScene::Start(options, error, Stopped);
  if (!scene) {
    if (Stopped()) error = StoppedText(0, options);
    return false;
  }
  const int ticksPerFrame = TicksPerSecond / options.Fps;
  ProgressLine progress(options.Frames, isatty(STDERR_FILENO) == 1);
  for (int frame = 0; frame < options.Frames; ++frame) {
    if (Stopped()) {
      progress.Abandon();
      error = StoppedText(frame, options);
      return false;
    }
    if (frame > 0) {
      for (int t = 0; t < ticksPerFrame; ++t) WorldTick();
    }
    RenderFrame(ReadWorld());
    if (!sink->Add(ReadFramePixels(options.Width, options.Height), frame, error)) {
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
