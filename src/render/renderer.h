#pragma once
// The renderer as everything outside src/render sees it: start it on a current GL context, tell
// it the drawing size, draw frames, stop it. Drawing a frame does not present it: the caller
// swaps the buffers, or reads the pixels, afterwards. Every call runs on the thread whose GL
// context is current, and no GL or platform header is needed to make them.
//
// The renderer owns its GL objects (the GLU quadric, the texture names, the display lists), the
// drawing size, the views and the projection, all kept in one place inside src/render. It reads
// the world and never changes it: every call that needs the world takes it as const. It is
// started after the world, whose meshes it compiles into display lists.

#include <cstdint>
#include <vector>

#include "render/renderer_imports.h"
#include "render/view_layout.h"
#include "world/world_state.h"

struct TRendererStart {
  std::int32_t Width = 1;  // drawing size, pixels
  std::int32_t Height = 1;
  TRendererImports Host;  // the failure box and the pictures
};

// Needs a current GL context and a started world. Sets the drawing size and the projection,
// makes the quadric, loads the six pictures, sets the fixed GL state and compiles the display
// lists from the world's meshes. A picture that fails to load is reported and drawn untextured;
// other failures throw a std::exception. Starting a running renderer starts it afresh on the
// same context.
void StartRenderer(const TRendererStart& start, const TWorld& world);

// The drawing area's new size. A running renderer also sets the viewport and projection at
// once; a stopped one only keeps the size. Every frame sets the projection from it anyway.
void ResizeRenderer(std::int32_t width, std::int32_t height);

// A window over several monitors: the views to draw each frame, one per monitor (see
// view_layout.h). Empty, as at start: the whole window is one view.
void SetRendererViews(const std::vector<TView>& views);

// The scale frames are drawn at from now on, in each direction: 1 (as at start) draws them
// straight into the window; less (down to one half; values outside are brought in) draws each
// view that much smaller and stretches it, filtered, over the view's full size. Only worth it
// where GL draws on the processor. The rest of a frame (an overlay drawn after RenderFrame) is
// not scaled.
void SetRenderScale(double scale);

// Whether a frame drawn below scale 1 is left in the frame buffer's lower-left corner at its
// own size (true) for the caller to read back and scale outside GL, or stretched over the
// window by GL (false, as at start).
void SetStretchLeftToCaller(bool left);

// The lower-left part of the frame buffer the last frame was drawn into: the whole drawing
// area at scale 1, or after a frame stretched by GL.
struct TDrawnCorner {
  std::int32_t Width = 0, Height = 0;
};
TDrawnCorner LastDrawnCorner();

// Clears colour and depth and draws one frame of the world as it stands, once into each view.
// Presents nothing.
void RenderFrame(const TWorld& world);

// Deletes every GL object the start made (texture names, display lists, the
// render scale's texture) and the quadric, so
// that the context holds none of the renderer's afterwards. A running renderer needs the context
// it was started on to be current; the caller releases the context afterwards. Safe to repeat,
// and before any start.
void StopRenderer();

bool RendererRunning();

// Whether the current GL context draws on the processor (Mesa's llvmpipe, softpipe or swrast,
// Windows' "GDI Generic"): the host then draws fewer frames. Needs a current context.
bool RendererDrawsInSoftware();
