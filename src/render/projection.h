#pragma once
// The drawing size and the projection every frame starts from. Private to src/render: callers
// outside it give the size through ResizeRenderer (renderer.h).

#include <cstdint>
#include <vector>

#include "render/view_layout.h"

// The main window's current drawing size in pixels; every frame sets its projection from it.
extern std::int32_t MainWindowWidth;
extern std::int32_t MainWindowHeight;

// Viewport of width x height (a height of 0 counts as 1), a 50-degree perspective from 0.2 to
// 2000, and the model-view matrix selected and reset. Needs a current GL context.
void SetProjection(std::int32_t width, std::int32_t height);

// One view of a window over several monitors: its viewport, and its centred perspective or its
// off-axis section of a spanning view; the model-view matrix selected and reset.
void SetViewProjection(const TView& view);

// The views of the window (empty: the whole window is one view) and the one being drawn.
extern std::vector<TView> WindowViews;
extern const TView* CurrentView;

// The projection of the frame being drawn: the current view's, or the whole window's.
void ApplyFrameProjection();
