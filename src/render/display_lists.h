#pragma once
// The display lists compiled once at start-up, and their compilation.

#include <GL/gl.h>

#include "world/world_state.h"

extern GLuint FloorList;
extern GLuint SurfaceList;
extern GLuint ConeList;    // double cone (spindle jellyfish)
extern GLuint BellList;    // bell jellyfish body

// Compiles the floor and surface display lists from the started world's meshes, and the
// double-cone and bell lists, once, with the GL context current and Quadric created.
void BuildDisplayLists(const TWorld& world);

// Deletes the four lists BuildDisplayLists compiled (all 0 again); nothing for a list not built.
void DeleteDisplayLists();
