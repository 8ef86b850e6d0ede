#pragma once
// Bubbles: additive, unfogged, camera-facing billboards that write no depth.

#include <vector>

#include "world/particles.h"

// Every particle in order, with every attribute saved and restored around the pass. Particles
// wholly outside the view are skipped.
void DrawParticles(const std::vector<TParticle>& particles);
