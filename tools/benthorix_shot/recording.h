#pragma once
// Recording a run of the screensaver: frames at a steady rate into an animated WebP or numbered
// PNGs.

#include <cstdint>
#include <string>

#include "shot_options.h"

// Runs `ticks` world ticks, drawing the frame before the last one as the screensaver does, so
// that the next RenderFrame() draws what the screensaver shows after them (its background is
// the water colour the frame before found). With no ticks nothing is drawn. False, having
// stopped early, when `stopped` (if given) turns true.
bool RunTicksBeforeFrame(std::int64_t ticks, bool (*stopped)() = nullptr);

// Records options.Frames frames of options.Width x options.Height into options.Out: the first
// is the frame a still at options.Ticks shows, and 60 / options.Fps ticks pass between frames,
// drawn as the screensaver draws at that rate. Shows its progress when standard error is a
// terminal. False with `error` set when a picture cannot be written or SIGINT or SIGTERM stops
// the recording; a WebP left unfinished is removed.
bool Record(const TShotOptions& options, std::string& error);
