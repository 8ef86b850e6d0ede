#pragma once
// The camera as the billboards and the culling need it: the model-view matrix right after the
// camera is applied (column-major, as GL returns it), and the camera's right and up axes in world
// space taken from it. Captured once a frame, read by every pass after.

#include <GL/gl.h>

#include "world/vector_math.h"

extern GLfloat ViewMatrix[16];
extern TVector3f ViewRight;
extern TVector3f ViewUp;

// Looks from `eye` at `lookAt` (y up) and captures ViewMatrix, ViewRight, ViewUp and the view
// volume.
void ApplyCamera(const TVector4f& eye, const TVector4f& lookAt);
