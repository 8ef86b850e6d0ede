#pragma once
// The steps of one caterpillar's tick, shared among the caterpillar files; UpdateCaterpillar
// (caterpillar_tick.cpp) takes them in order. Nothing outside the caterpillar files calls them
// but their tests.

#include "world/caterpillar.h"
#include "world/vector_math.h"

// One chance in 150 of a newborn while there is room for one (caterpillar_birth).
void MaybeSpawnCaterpillar();

// What it wants: roam, follow, hunt, eat, and now and then a new intention (caterpillar_behaviour).
void UpdateBehaviour(TWaz& c);

// Every segment advances by its velocity; the head steers, the rest trail (caterpillar_trailing).
void UpdateBody(TWaz& c);

// A segment behind the head follows the one before it, which has already moved this tick: a
// quarter of the way in place and angle, an eleventh of the way in colour (caterpillar_trailing).
void TrailSegment(TWazSegment& s, const TWazSegment& prev);

// The head's jitter, pull, orientation, chase or speed limit, and colour drift (caterpillar_head).
void SteerHead(TWaz& c, TWazSegment& head);

// Life running down, then dying: fading and swelling, then the burst (caterpillar_life).
void AgeAndDie(TWaz& c);

inline double Distance(double x1, double y1, double z1, double x2, double y2, double z2) {
  const double dx = x1 - x2, dy = y1 - y2, dz = z1 - z2;
  return SafeSqrt(dx * dx + dy * dy + dz * dz);
}
