#pragma once
// GL's projection times its model-view matrix as they are now: the matrix that takes a point
// from the current model coordinates to clip coordinates.

#include <GL/gl.h>

// Column-major, as GL keeps its matrices: entry (row r, column c) at m[c * 4 + r].
void CurrentClipMatrix(GLdouble m[16]);
