#pragma once
// The renderer's one GLU quadric, for every sphere, cylinder and disk. Private to src/render:
// StartRenderer makes it before anything is built from it, StopRenderer deletes it.

#include <GL/gl.h>
#include <GL/glu.h>

extern GLUquadric* Quadric;
