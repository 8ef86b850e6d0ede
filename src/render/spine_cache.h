#pragma once
// Caterpillar spines: open three-sided cones of tip radius 0.2 along +z, drawn with the quadric's
// current settings (texture coordinates on, outward normals).
//
// A caterpillar's spines keep their size for its whole life, and a caterpillar has only a few
// distinct sizes, so each distinct size is compiled once into a display list from the very same
// gluCylinder call and then only called: the same geometry for a fraction of the per-frame cost of
// generating it again. Sizes that change every tick (a dying caterpillar swells) are drawn
// directly rather than filling the cache with lists used once.

// gluCylinder(Quadric, base, 0.2, length, 3, 1) in the current frame. `steady`: the same size
// will be asked for again in later frames.
void DrawSpine(double base, double length, bool steady);

// Once per frame, before the spines: counts frames and deletes the lists of sizes no longer drawn.
void BeginSpineFrame();

// Number of sizes with a compiled list (for tests and benchmarks).
int CachedSpineCount();
