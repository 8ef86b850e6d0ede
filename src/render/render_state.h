#pragma once
// The renderer's shared GL objects and the view captured each frame for the billboards.

#include <GL/gl.h>
#include <GL/glu.h>

#include "world/vector_math.h"

// The one quadric for every sphere, cylinder and disk; created by whoever makes the GL context,
// before InitGL.
extern GLUquadric* Quadric;

// Display lists compiled once at start-up.
extern GLuint FloorList;
extern GLuint SurfaceList;
extern GLuint SphereList;  // unit sphere
extern GLuint ConeList;    // double cone (spindle jellyfish)
extern GLuint BellList;    // bell jellyfish body

// The model-view matrix right after the camera is applied (column-major, as GL returns it), and
// the camera's right and up axes in world space taken from it.
extern GLfloat ViewMatrix[16];
extern TVector3f ViewRight;
extern TVector3f ViewUp;
