#pragma once
// Text over the finished frame, in its lower-left corner: white on a dark box, in the built-in
// overlay font, scaled with the drawing area's height. Drawn after the scene and before the
// swap; every piece of GL state it touches is put back, so the next frame is drawn as if it had
// not been there.

#include <cstdint>
#include <string>
#include <vector>

// Needs the renderer's current GL context. Lines go top to bottom, the last one at the bottom.
// Nothing is drawn for no lines.
void DrawTextOverlay(const std::vector<std::string>& lines, std::int32_t width,
                     std::int32_t height);
