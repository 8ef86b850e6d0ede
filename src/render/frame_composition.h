#pragma once
// Composes every frame: per-frame GL state, camera, lights, then the scene in a fixed order.

#include "world/world_state.h"

// Sets up the frame, then draws floor, surface, light shafts, caterpillars, jellyfish and
// particles, in that order.
void DrawScene(const TWorld& world);

// The passes DrawScene draws: every one, unless a benchmark that measures what each costs left
// some out. The frame is set up and cleared either way.
struct TScenePasses {
  bool Floor = true;
  bool Surface = true;
  bool LightShafts = true;
  bool Creatures = true;  // caterpillars and jellyfish
  bool Bubbles = true;
};
void SetScenePasses(const TScenePasses& passes);

// Projection, water colour as ambient light, fog and next clear colour, camera, the seven
// spotlights, and the per-frame polygon mode, depth mask and texture matrix.
void SetupFrame(const TWorld& world);
