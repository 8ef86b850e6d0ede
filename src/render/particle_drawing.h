#pragma once
// Bubbles: additive, unfogged, camera-facing billboards that write no depth.

#include "world/particles.h"

// Every particle of ParticleList in order, with every attribute saved and restored around the
// pass. Particles wholly outside the view are skipped.
void DrawParticles();
