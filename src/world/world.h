#pragma once
// The world's front door: start a world from a seed, advance it one tick, read it. The world
// reads the user settings (settings/settings.h) as they stand at each step; nothing in it knows
// how, or whether, it is drawn.

#include <cstdint>

#include "world/world_state.h"

// Seeds the random generator with `seed` and starts the world, drawing its random numbers in a
// fixed order: the same seed and settings always give the same world. Starting again begins
// from exactly what a fresh process has.
void StartWorld(std::uint64_t seed);

// One fixed step of the whole world; the frame clock runs 60 of them per second.
void WorldTick();

// The world as it stands, for reading.
const TWorld& ReadWorld();
