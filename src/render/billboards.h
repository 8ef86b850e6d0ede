#pragma once
// Camera-facing textured squares: bubbles, light glows and caterpillar eyes.

#include "world/vector_math.h"

// Draws one quad centred on (x, y, z) in the current model coordinates, spanned by `right` and
// `up` (half edge `size` when they are unit vectors), with the bound texture turned by `angle`
// degrees about its centre (0: not turned). The caller sets texture, colour, blending, depth
// mask and lighting; on return the matrix mode is model-view and the texture wraps with repeat.
void DrawBillboard(double x, double y, double z, double size, TVector3f right, TVector3f up,
                   double angle);
