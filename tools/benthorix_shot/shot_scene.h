#pragma once
// The start that every offscreen run of the scene shares (benthorix-shot, the frame
// benchmarks): the settings, a context of the picture's size, the world started from the seed
// with the renderer on it, and the world run to the tick asked for.

#include <memory>
#include <string>

#include "platform/offscreen/offscreen_context.h"
#include "shot_options.h"

class ShotScene {
 public:
  // Default settings with options.Settings laid over them, an offscreen context of
  // options.Width x options.Height, the world started from options.Seed with the renderer on
  // it, and options.Ticks world ticks run, the frame before the last one drawn as the
  // screensaver draws it: the next RenderFrame(ReadWorld()) draws what the screensaver shows
  // after those ticks (its background is the water colour the frame before found; with no ticks
  // it is the black first frame). Null with `error` set when there is no context, or when
  // `stopped` (if given) turns true during the ticks.
  static std::unique_ptr<ShotScene> Start(const ShotOptions& options, std::string& error,
                                          bool (*stopped)() = nullptr);

  // Stops the renderer while its context is still current, then lets the context go.
  ~ShotScene();
  ShotScene(const ShotScene&) = delete;
  ShotScene& operator=(const ShotScene&) = delete;

 private:
  explicit ShotScene(std::unique_ptr<OffscreenContext> context);

  std::unique_ptr<OffscreenContext> Context;
};
