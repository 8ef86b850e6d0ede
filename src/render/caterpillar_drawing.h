#pragma once
// Caterpillars: lit, textured bodies of spheres and spines, then glowing eyes blended on top.

#include "world/caterpillar.h"
#include "world/world_state.h"

// Both passes over the list: bodies, then eyes with every attribute saved and restored.
void DrawCaterpillars(const TCaterpillarList& caterpillars);

// The body of one caterpillar, head to tail; segments wholly outside the view are skipped,
// except the tail when `keepTail` (the last caterpillar drawn: see DrawCaterpillars).
void DrawCaterpillar(const TWaz& c, bool keepTail = false);

// The two eye glows of one caterpillar, as billboards at its head.
void DrawCaterpillarEyes(const TWaz& c);
