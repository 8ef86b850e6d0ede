#pragma once
// The vertices GLU's gluCylinder and gluSphere emit for the renderer's quadric (filled, smooth
// normals, outward, texture coordinates on), computed here the way GLU computes them, float for
// float, so that the shapes can be put into vertex arrays and drawn many at a time.
//
// GLU emits each stack as one GL_QUAD_STRIP; a shape here is those strips one after the other,
// and also the same triangles over each distinct vertex once: neighbouring strips share a ring
// of vertices, and GL transforms and lights a vertex once however many triangles use it.

#include <cstdint>
#include <vector>

struct TQuadricVertex {
  float Position[3];
  float Normal[3];
  float TexCoord[2];
};

struct TQuadricShape {
  std::vector<TQuadricVertex> Vertices;  // the strips back to back, in GLU's order
  int StripLength = 0;                   // vertices in each strip
  // Each vertex of Vertices once (the same bits are the same vertex), and the strips' quads as
  // triangles over them: quad k of a strip has the strip's vertices 2k, 2k+1, 2k+3, 2k+2 at its
  // corners, and GL cuts it into (2k, 2k+1, 2k+3) and (2k+2, 2k, 2k+3), corners in that order.
  std::vector<TQuadricVertex> Distinct;
  std::vector<std::uint32_t> Triangles;
  // The surface encloses a volume (a sphere does; an open tube does not): seen from outside,
  // each point of it is hidden behind a part of the surface that faces the eye.
  bool Closed = false;
};

// gluCylinder(q, base, top, height, slices, stacks): the open side wall along +z.
TQuadricShape CylinderGeometry(double base, double top, double height, int slices, int stacks);

// gluSphere(q, radius, slices, stacks).
TQuadricShape SphereGeometry(double radius, int slices, int stacks);
