#pragma once
// One-time start-up of the renderer and the world. Needs a current GL context, the projection
// set and Quadric created.

#include <cstdint>

// Seeds the random generator from the clock, then starts as InitGL(seed).
void InitGL();

// Seeds the random generator with `seed` (the same seed gives the same run), creates the
// texture names and loads the six pictures, sets the fixed GL state, and starts the world.
void InitGL(std::uint64_t seed);
