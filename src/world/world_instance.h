#pragma once
// The one world, as the world's own code changes it. Only src/world (and tests that build a
// scene by hand) include this; everything else reads the world through world/world.h, as const.

#include "world/world_state.h"

extern TWorld World;

// Removes every creature and particle, last first, so each destructor sees a consistent list.
void ClearCreatures();
