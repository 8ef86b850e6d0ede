#pragma once
// Caterpillar spines: open three-sided cones of tip radius 0.2 along +z, with texture
// coordinates and outward normals, as gluCylinder(q, base, 0.2, length, 3, 1) makes them.
//
// A caterpillar's spines keep their size for its whole life, and a caterpillar has only a few
// distinct sizes, so each distinct size is computed once and then reused. Sizes that change
// every tick (a dying caterpillar swells) are computed afresh rather than filling the cache with
// shapes used once.

#include "render/quadric_geometry.h"

// The spine of this size. `steady`: the same size will be asked for again in later frames. The
// shape stays valid until the next call.
const TQuadricShape& SpineShape(double base, double length, bool steady);

// Once per frame, before the spines: counts frames and forgets the sizes no longer drawn.
void BeginSpineFrame();

// Number of sizes kept (for tests and benchmarks).
int CachedSpineCount();
