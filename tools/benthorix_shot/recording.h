#pragma once
// Recording a run of the screensaver: frames at a steady rate into an animated WebP or numbered
// PNGs.

#include <string>

#include "shot_options.h"

// Starts the scene (shot_scene.h) and records options.Frames frames of options.Width x
// options.Height into options.Out: the first is the frame a still at options.Ticks shows, and
// 60 / options.Fps ticks pass between frames, drawn as the screensaver draws at that rate. Shows
// its progress when standard error is a terminal. False with `error` set when there is no GL
// context, a picture cannot be written, or SIGINT, SIGTERM or SIGHUP stops the recording; each
// file takes the place of one of its name only when complete (replacing_file.h).
bool Record(const ShotOptions& options, std::string& error);
