#pragma once
// The GL half of the render scale (render_scale.h): the clear and the stretch of a
// frame drawn small over the window. Private to src/render: callers outside it set the scale
// through renderer.h.

#include <vector>

#include "render/view_layout.h"

// Clears colour and depth where `drawn` (ScaledViews of the window's views) lies: the rest of
// the window is covered by the stretch.
void ClearDrawnPart(const std::vector<TView>& drawn);

// After the scene has been drawn into `drawn` (ScaledViews of `full`): copies the drawn part of
// the frame buffer into a texture and draws it, filtered bilinearly, over each full view. Every
// GL state it changes is restored. The texture is made at the first call and grown as needed.
void StretchOverViews(const std::vector<TView>& full, const std::vector<TView>& drawn);

// Deletes the texture, if one was made. Needs the context it was made on.
void ReleaseStretchTexture();
