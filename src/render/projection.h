#pragma once
// The drawing size and the projection every frame starts from. Private to src/render: callers
// outside it give the size through ResizeRenderer (renderer.h).

#include <cstdint>

#include "render/view_layout.h"

// Viewport of width x height (a height of 0 counts as 1), a 50-degree perspective from 0.2 to
// 2000, and the model-view matrix selected and reset. Needs a current GL context.
void SetProjection(std::int32_t width, std::int32_t height);

// One view of a window over several monitors: its viewport, and its centred perspective or its
// off-axis section of a spanning view; the model-view matrix selected and reset.
void SetViewProjection(const TView& view);

// The projection of the frame being drawn: `view`'s, or with none the whole drawing area's.
void ApplyFrameProjection(const TView* view);
