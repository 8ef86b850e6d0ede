// The cost of one frame as the CPU sees it: the wall-clock time of RenderFrame plus glFinish, and
// the CPU time the whole process (llvmpipe's rasteriser threads included) spent on it. On a busy
// machine the wall-clock figure swings with the load; the CPU figure stays put, so before/after
// comparisons read it first.
//
//   build/frame_cost [benthorix-shot options] [--frames N] [--passes LIST]
//
// Takes benthorix-shot's options (--seed, --ticks, --size, --set) and prints the median and the
// mean of both figures over N frames (300 by default), each frame followed by one world tick as
// in the screensaver. --passes draws only some of the scene's passes, to see what each costs:
// a comma-separated list of floor, surface, shafts, creatures and bubbles, or "none" for a frame
// that is set up and cleared only (default: all). --scale draws at that render scale (0.5 to 1,
// as software GL's governor may choose), reads the frame back small and stretches it on the
// processor, as the screensaver presents it where the platform shows images; with --gl-stretch
// GL stretches it over the window instead.

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "render/frame_composition.h"
#include "render/frame_readback.h"
#include "render/renderer.h"
#include "shot_options.h"
#include "shot_scene.h"
#include "world/world.h"

namespace {

double Milliseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct TSummary {
  double Median = 0, Mean = 0;
};

TSummary Summarise(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (double v : values) sum += v;
  return {values[values.size() / 2], sum / static_cast<double>(values.size())};
}

// "floor,surface,..." or "none" or "all"; false for a name it does not know.
bool ParsePasses(const std::string& list, TScenePasses& passes) {
  if (list == "all") return true;
  passes = {false, false, false, false, false};
  if (list == "none") return true;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    const std::string name = list.substr(start, end - start);
    if (name == "floor") passes.Floor = true;
    else if (name == "surface") passes.Surface = true;
    else if (name == "shafts") passes.LightShafts = true;
    else if (name == "creatures") passes.Creatures = true;
    else if (name == "bubbles") passes.Bubbles = true;
    else return false;
    start = end + 1;
  }
  return true;
}

// Takes "--name value" out of args; false when it is not there.
bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] != name) continue;
    value = args[i + 1];
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    return true;
  }
  return false;
}

// Takes "--name" out of args; false when it is not there.
bool TakeFlag(std::vector<std::string>& args, const std::string& name) {
  const auto found = std::find(args.begin(), args.end(), name);
  if (found == args.end()) return false;
  args.erase(found);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int frames = 300;
  std::string value;
  if (TakeOption(args, "--frames", value)) frames = std::max(1, std::atoi(value.c_str()));
  TScenePasses passes;
  if (TakeOption(args, "--passes", value) && !ParsePasses(value, passes)) {
    std::fprintf(stderr, "frame_cost: --passes takes none, all, or a list of floor, surface, "
                         "shafts, creatures and bubbles, not '%s'\n", value.c_str());
    return 2;
  }
  double scale = 1.0;
  if (TakeOption(args, "--scale", value)) scale = std::atof(value.c_str());
  const bool glStretch = TakeFlag(args, "--gl-stretch");
  ShotOptions options;
  options.Seed = 2024;
  options.Ticks = 20000;
  options.Width = 1280;
  options.Height = 720;
  std::string error;
  args.push_back("--bench");
  args.push_back(std::to_string(frames));
  if (!ParseShotOptions(args, options, error)) {
    std::fprintf(stderr, "frame_cost: %s\n", error.c_str());
    return 2;
  }
  // The scene benthorix-shot would draw with these options.
  const std::unique_ptr<ShotScene> scene = ShotScene::Start(options, error);
  if (!scene) {
    std::fprintf(stderr, "frame_cost: %s\n", error.c_str());
    return 1;
  }
  SetScenePasses(passes);
  SetRenderScale(scale);
  const bool readBack = scale < 1.0 && !glStretch;
  SetStretchLeftToCaller(readBack);
  std::vector<std::uint32_t> image(readBack ? std::size_t(options.Width) * options.Height : 0);

  std::vector<double> wall, cpu;
  for (int f = 0; f < frames; ++f) {
    const double w0 = Milliseconds(CLOCK_MONOTONIC);
    const double c0 = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
    RenderFrame(ReadWorld());
    if (readBack) {
      ReadBackStretchedFrame({image.data(), options.Width, options.Height, options.Width});
    }
    glFinish();
    cpu.push_back(Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - c0);
    wall.push_back(Milliseconds(CLOCK_MONOTONIC) - w0);
    WorldTick();
  }
  const TSummary w = Summarise(wall), c = Summarise(cpu);
  std::printf("%d frames at %dx%d scale %.3f: wall median %.2f mean %.2f ms, cpu median %.2f mean %.2f ms\n",
              frames, options.Width, options.Height, scale, w.Median, w.Mean, c.Median, c.Mean);
  return 0;
}
