#pragma once
// The camera director: roams between random points, now and then watches a creature.

#include "world/vector_math.h"

// Keeps y inside the water; x and z are free.
void ClampToWaterY(TVector4f& v);

// New random eye goal (and eye, look-at, look-at goal as asked) and a new timer.
void PickCameraGoals(bool jump, bool newLookAt);

void UpdateCamera();
