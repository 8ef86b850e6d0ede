#pragma once
// The sea floor and the water surface: the GL calls of one mesh, compiled once into its list,
// and the per-frame call of that list with the side the eye cannot see culled.

#include <GL/gl.h>

#include "world/sea_floor_mesh.h"

// 49 textured, per-vertex-lit triangle strips, with the face to cull set to the side turned
// away from the water (the floor's underside, the surface's top) and culling itself left as
// it is: DrawMeshList decides it. Leaves culling set to back faces.
void DrawMesh(const TMesh& mesh);

// Whether an eye at `eye` sees only the water side of the mesh: it is over (or under) the
// mesh's square, and the whole height field lies below it (the floor) or above it (the
// surface) by more than the near plane's distance. Every ray from such an eye meets the water
// side first, so the other side hides behind it wherever it would show.
bool MeshSeenFromTheWater(const TMesh& mesh, const TVector4f& eye);

// Calls the mesh's display list, with the side turned away from the water culled when the eye
// sees only the water side (software GL then sets up and fills only that side; not while
// SetBackRemoval(false) is in force), and leaves face culling off.
void DrawMeshList(GLuint list, const TMesh& mesh, const TVector4f& eye);
