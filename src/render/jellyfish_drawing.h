#pragma once
// Jellyfish: translucent lit spindles and pulsing bells trailing thin tentacle tubes.

#include "world/jellyfish.h"
#include "world/world_state.h"

// Every jellyfish of the list, blended; leaves blending off and the quadric textured with
// outward normals.
void DrawJellyfishes(const TJellyfishList& jellyfish);

// One jellyfish: its body, and for a bell its hairs in world coordinates. The body and the hairs
// are each skipped when wholly outside the view, unless `everything` (the last jellyfish drawn
// leaves its material and normal current for the bubbles after it).
void DrawJellyfish(const TRobak& j, bool everything = false);
