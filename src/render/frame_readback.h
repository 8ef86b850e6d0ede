#pragma once
// A frame that leaves GL as an image. Software GL charges a whole window of fragments for any
// full-window write, so a frame drawn small (render_scale.h) costs least when it leaves GL at
// its own size: it is read back, stretched on the processor into an image of the window's size,
// and the platform shows that image in place of the buffer swap.

#include "render/cpu_stretch.h"

// After RenderFrame drew below scale 1 with the stretch left to the caller: reads back what it
// left in the frame buffer's lower-left corner and stretches each view over its full viewport in
// `image` (the drawing area's size, top row first, each pixel the bytes blue, green, red and a
// fourth in memory, as GL_BGRA reads them), with the views that frame was drawn with. Parts of
// `image` outside every view are left as they are; after a frame at scale 1 nothing is
// stretched. Needs the renderer's current GL context.
void ReadBackStretchedFrame(const TPixelPlane& image);
