#pragma once
// Writing a picture as a PNG file.

#include <string>

#include "platform/offscreen/frame_pixels.h"

// Writes an 8-bit RGB PNG. False with `error` set when the file cannot be written.
bool WritePng(const std::string& path, const RgbImage& image, std::string& error);
