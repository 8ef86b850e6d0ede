#pragma once
// The camera of the frame: applied once, and captured for every pass after it.

#include "world/vector_math.h"

// Looks from `eye` at `lookAt` (y up) and captures the camera's basis (Renderer.Camera: its
// ViewMatrix, ViewRight and ViewUp) and the view volume.
void ApplyCamera(const TVector4f& eye, const TVector4f& lookAt);
