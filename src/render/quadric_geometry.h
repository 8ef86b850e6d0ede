#pragma once
// The vertices GLU's gluCylinder and gluSphere emit for the renderer's quadric (filled, smooth
// normals, outward, texture coordinates on), computed here the way GLU computes them, float for
// float, so that the shapes can be put into vertex arrays and drawn many at a time.
//
// GLU emits each stack as one GL_QUAD_STRIP; a shape here is those strips one after the other.

#include <vector>

struct TQuadricVertex {
  float Position[3];
  float Normal[3];
  float TexCoord[2];
};

struct TQuadricShape {
  std::vector<TQuadricVertex> Vertices;  // the strips back to back, in GLU's order
  int StripLength = 0;                   // vertices in each strip
};

// gluCylinder(q, base, top, height, slices, stacks): the open side wall along +z.
TQuadricShape CylinderGeometry(double base, double top, double height, int slices, int stacks);

// gluSphere(q, radius, slices, stacks).
TQuadricShape SphereGeometry(double radius, int slices, int stacks);
