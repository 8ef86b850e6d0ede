#pragma once
// The display lists compiled once at start-up (Renderer.Objects: FloorList, SurfaceList,
// ConeList, BellList), their compilation and their deletion.

#include "world/world_state.h"

// Compiles the floor and surface display lists from the started world's meshes, and the
// double-cone and bell lists, once, with the GL context current and the quadric created.
void BuildDisplayLists(const TWorld& world);

// Deletes the four lists BuildDisplayLists compiled (all 0 again); nothing for a list not built.
void DeleteDisplayLists();
