/*
 * Draws a height-field mesh as lit, textured strips and decides at each call whether one side can
 * be culled. DrawMesh issues the geometry and chooses the face to cull. DrawMeshList replays it
 * from a list, enabling culling only if MeshSeenFromTheWater accepts the eye's position.
 */
#include "render/sea_floor_drawing.h"

#include <GL/gl.h>

#include "render/hidden_backs.h"
#include "render/materials.h"
#include "render/view_layout.h"
#include "render/texture_loader.h"

namespace {

constexpr TVector4f White{1, 1, 1, 1};
constexpr int MeshShininess = 60;

void MeshVertex(const TMesh& mesh, int r, int j) {
  const TMeshCell& cell = mesh.Cells[r][j];
  constexpr float Last = MeshSize - 1;
  glNormal3fv(&cell.Normal.x);
  // glVertex3f takes the normal, material and texture coordinate current at that moment, so all
  // three are set before it.
  SetMaterialSpecular(cell.Colour, White, MeshShininess);
  glTexCoord2f(static_cast<float>(j) / Last, static_cast<float>(r) / Last);
  glVertex3f(static_cast<GLfloat>(j * mesh.Step), static_cast<GLfloat>(cell.Height),
             static_cast<GLfloat>(r * mesh.Step));
}

}  // namespace

void DrawMesh(const TMesh& mesh) {
  // The strips' front faces point up, since each goes first along z, then along x. Culling the
  // back therefore drops the floor's underside, and culling the front drops the surface's top.
  glCullFace(mesh.IsFloor ? GL_BACK : GL_FRONT);
  TextureOn(TTextureSlot::Waz);  // stretched once over the whole mesh
  glPushMatrix();
  glTranslatef(mesh.OriginX, mesh.OriginY, mesh.OriginZ);
  for (int i = 0; i < MeshSize - 1; ++i) {
    glBegin(GL_TRIANGLE_STRIP);
    for (int j = 0; j < MeshSize; ++j) {
      MeshVertex(mesh, i, j);
      MeshVertex(mesh, i + 1, j);
    }
    glEnd();
  }
  glPopMatrix();
  TextureOff();
  glCullFace(GL_BACK);
}

bool MeshSeenFromTheWater(const TMesh& mesh, const TVector4f& eye) {
  // Wider than the rounding of GL's float transforms at the world's size, and than the near
  // plane's reach, so that GL clips nothing of the water side next to the eye.
  constexpr double Clearance = 5 * ViewNear;
  const double last = (MeshSize - 1) * mesh.Step;
  const double x = eye.x - double{mesh.OriginX}, z = eye.z - double{mesh.OriginZ};
  // Negating the whole test makes a NaN eye position return false as well.
  if (!(x > Clearance && x < last - Clearance && z > Clearance && z < last - Clearance)) {
    return false;
  }
  for (const auto& row : mesh.Cells) {
    for (const TMeshCell& cell : row) {
      // Rounded to float as in MeshVertex, so the test sees the height GL is given.
      const double height = double{mesh.OriginY} + static_cast<float>(cell.Height);
      const bool waterSide = mesh.IsFloor ? eye.y - height > Clearance : height - eye.y > Clearance;
      if (!waterSide) return false;  // NaN too
    }
  }
  return true;
}

void DrawMeshList(GLuint list, const TMesh& mesh, const TVector4f& eye) {
  if (BackRemovalOn() && MeshSeenFromTheWater(mesh, eye)) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
  glCallList(list);
  glDisable(GL_CULL_FACE);
}
