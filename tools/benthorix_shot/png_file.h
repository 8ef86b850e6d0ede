#pragma once
// Writing a picture as a PNG file.

#include <cstdio>
#include <string>

#include "platform/offscreen/frame_pixels.h"

// Writes an 8-bit RGB PNG into `file`, whose name `path` is for the message: false with `error`
// set when the write fails. What was written is flushed by whoever owns the file.
bool WritePng(std::FILE* file, const std::string& path, const RgbImage& image, std::string& error);
