#pragma once
// The random height fields of the sea floor and the water surface, as data.

#include "world/vector_math.h"

inline constexpr int MeshSize = 50;

struct TMeshCell {
  double Height = 0;  // offset from OriginY, world units: <= 0 on the floor, >= 0 on the surface
  TVector4f Colour;   // per-vertex material colour, a = 1
  TVector4f Normal;   // unit normal
};

struct TMesh {
  double Step = 0;  // grid spacing, world units
  float OriginX = 0, OriginY = 0, OriginZ = 0;  // corner of cell [0][0], world units
  TMeshCell Cells[MeshSize][MeshSize];  // [i][j]: i along z, j along x
  bool IsFloor = false;
};

void BuildMesh(TMesh& mesh, bool isFloor, const TVector4f& colour);
