#pragma once
// One-time start-up of the renderer and the world. Needs a current GL context, the projection
// set and Quadric created: StartRenderer (renderer.h) does all three, then calls this.

#include <cstdint>

#include "render/renderer.h"

// Seeds the random generator with `seed` (the same seed gives the same run), creates the
// texture names and loads the six pictures (a failed load goes to `report`), sets the fixed GL
// state, and starts the world.
void InitGL(std::uint64_t seed, FailureReporter report);
