#pragma once
// Composes every frame: per-frame GL state, camera, lights, then the scene in a fixed order.

#include "render/scene_passes.h"
#include "render/view_layout.h"
#include "world/world_state.h"

// Sets up the frame for `view` (null: the whole window is the view), then draws floor,
// surface, light shafts, caterpillars, jellyfish and particles, in that order.
void DrawScene(const TWorld& world, const TView* view);

// The passes DrawScene draws (all, until a benchmark says otherwise).
void SetScenePasses(const TScenePasses& passes);

// Projection of `view` (null: the whole window's), water colour as ambient light, fog and next
// clear colour, camera, the seven spotlights, and the per-frame polygon mode, depth mask and
// texture matrix.
void SetupFrame(const TWorld& world, const TView* view);
