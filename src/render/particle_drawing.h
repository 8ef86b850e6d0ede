#pragma once
// Bubbles: additive, unfogged, camera-facing billboards that write no depth.

#include "world/particles.h"

// Every particle of ParticleList, with every attribute saved and restored around the pass.
void DrawParticles();

// One particle as a billboard along ViewRight and ViewUp.
void DrawParticle(const TParticle& p);
