#pragma once
// The drawing size and the projection every frame starts from. Private to src/render: callers
// outside it give the size through ResizeRenderer (renderer.h).

#include <cstdint>

// The main window's current drawing size in pixels; every frame sets its projection from it.
extern std::int32_t MainWindowWidth;
extern std::int32_t MainWindowHeight;

// Viewport of width x height (a height of 0 counts as 1), a 50-degree perspective from 0.2 to
// 2000, and the model-view matrix selected and reset. Needs a current GL context.
void SetProjection(std::int32_t width, std::int32_t height);
