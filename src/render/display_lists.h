#pragma once
// The display lists compiled once at start-up, and their compilation.

#include <GL/gl.h>

extern GLuint FloorList;
extern GLuint SurfaceList;
extern GLuint ConeList;    // double cone (spindle jellyfish)
extern GLuint BellList;    // bell jellyfish body

// Compiles the floor, surface, double-cone and bell display lists, once, with the GL
// context current and Quadric created. The world start-up calls it between building the meshes
// and placing the camera.
void BuildDisplayLists();
