#pragma once
// Draws and presents one frame, and sets the viewport and perspective. Needs a current GL
// context; the header itself pulls in no GL or platform headers.

#include <cstdint>

// The main window's current drawing size in pixels, kept up to date by the platform layer; every
// frame sets its projection from it.
extern std::int32_t MainWindowWidth;
extern std::int32_t MainWindowHeight;

// Presents the finished frame (the platform's buffer swap). Null: nothing to present, as when
// drawing into an offscreen buffer.
extern void (*SwapFrameBuffers)();

// Clears colour and depth, composes the scene, presents it.
void RenderFrame();

// Viewport of width x height (a height of 0 counts as 1), a 50-degree perspective from 0.2 to
// 2000, and the model-view matrix selected and reset.
void SetProjection(std::int32_t width, std::int32_t height);
