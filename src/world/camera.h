#pragma once
// The camera director: roams between random points, now and then watches a creature.

#include <cstdint>

#include "world/vector_math.h"

enum class TCameraMode : std::uint8_t {
  Roaming = 0,         // easing between random eye and look-at points
  HeadWatch = 1,       // looking at a caterpillar's head
  TailRide = 2,        // riding above a caterpillar's tail, looking at its head
  JellyfishWatch = 3,  // looking at a jellyfish
};

// Keeps y inside the water; x and z are free.
void ClampToWaterY(TVector4f& v);

// New random eye goal (and eye, look-at, look-at goal as asked) and a new timer.
void PickCameraGoals(bool jump, bool newLookAt);

void UpdateCamera();
