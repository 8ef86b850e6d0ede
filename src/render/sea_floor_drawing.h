#pragma once
// Issues the GL calls of one sea-floor or water-surface mesh; used while compiling its list.

#include "world/sea_floor_mesh.h"

// 49 textured, per-vertex-lit triangle strips. Leaves face culling off and culling set to back
// faces, as the rest of the frame expects.
void DrawMesh(const TMesh& mesh);
