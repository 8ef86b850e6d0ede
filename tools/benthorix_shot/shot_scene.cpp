#include "shot_scene.h"

#include "host/message_box.h"
#include "host/platform.h"
#include "render/renderer.h"
#include "settings/settings.h"
#include "world/world.h"

namespace {

// The screensaver draws a frame before every tick, and each frame clears the next to the water
// colour it found. So that the next frame shows what the screensaver shows after these ticks
// rather than a black background, the frame before the last tick is drawn too and dropped;
// drawing changes nothing in the world.
bool RunTicksBeforeFrame(std::int64_t ticks, bool (*stopped)()) {
  for (std::int64_t t = 0; t < ticks; ++t) {
    if (stopped && stopped()) return false;
    if (t == ticks - 1) RenderFrame(ReadWorld());
    WorldTick();
  }
  return true;
}

}  // namespace

ShotScene::ShotScene(std::unique_ptr<OffscreenContext> context) : Context(std::move(context)) {}

ShotScene::~ShotScene() { StopRenderer(); }

std::unique_ptr<ShotScene> ShotScene::Start(const ShotOptions& options, std::string& error,
                                            bool (*stopped)()) {
  SetDefaultSettings();
  for (const auto& [name, value] : options.Settings) ApplySetting(name, value, error);

  std::unique_ptr<OffscreenContext> context =
      OffscreenContext::Create(options.Width, options.Height, error);
  if (!context) {
    error = "no offscreen GL context: " + error;
    return nullptr;
  }
  std::unique_ptr<ShotScene> scene(new ShotScene(std::move(context)));
  // With no display there is no box: a picture that fails to load is told on standard error.
  StartWorld(options.Seed);
  StartRenderer({options.Width, options.Height, {ShowMessageBox, FindEmbeddedResource}},
                ReadWorld());
  SetRenderScale(options.RenderScale);
  // A frame drawn small leaves GL small and is stretched on the processor, as the screensaver
  // shows it.
  SetStretchLeftToCaller(options.RenderScale < 1.0);
  if (!RunTicksBeforeFrame(options.Ticks, stopped)) {
    error = "stopped before the first frame";
    return nullptr;
  }
  return scene;
}
