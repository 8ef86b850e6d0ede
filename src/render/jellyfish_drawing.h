#pragma once
// Jellyfish: translucent lit spindles and pulsing bells trailing thin tentacle tubes.

#include "world/jellyfish.h"

// Every jellyfish of JellyfishList, blended; leaves blending off and the quadric textured with
// outward normals.
void DrawJellyfishes();

// One jellyfish: its body, and for a bell its hairs in world coordinates.
void DrawJellyfish(const TRobak& j);
