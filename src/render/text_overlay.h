#pragma once
// Text over the finished frame, in its lower-left corner: white on a dark box, in the built-in
// overlay font, scaled with the drawing area's height. Drawn after the scene and before the
// present, by GL into the frame buffer or by the processor into an image the platform shows;
// both place the same box and the same pixels.

#include <cstdint>
#include <string>
#include <vector>

#include "render/cpu_stretch.h"

// Needs the renderer's current GL context. Lines go top to bottom, the last one at the bottom.
// Nothing is drawn for no lines. Every piece of GL state it touches is put back, so the next
// frame is drawn as if it had not been there.
void DrawTextOverlay(const std::vector<std::string>& lines, std::int32_t width,
                     std::int32_t height);

// The same text painted into `image` (its top row first, four 8-bit channels a pixel), for a
// frame that leaves GL as an image: the box keeps two fifths of what lies under it, the glyphs'
// pixels turn white. The fourth channel is painted alike and means nothing to whoever shows it.
void PaintTextOverlay(const std::vector<std::string>& lines, const TPixelPlane& image);
