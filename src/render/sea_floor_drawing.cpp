#include "render/sea_floor_drawing.h"

#include <GL/gl.h>

#include "render/materials.h"
#include "render/texture_loader.h"

namespace {

constexpr TVector4f White{1, 1, 1, 1};
constexpr int MeshShininess = 60;

void MeshVertex(const TMesh& mesh, int r, int j) {
  const TMeshCell& cell = mesh.Cells[r][j];
  constexpr float Last = MeshSize - 1;
  glNormal3fv(&cell.Normal.x);
  SetMaterialSpecular(cell.Colour, White, MeshShininess);
  glTexCoord2f(static_cast<float>(j) / Last, static_cast<float>(r) / Last);
  glVertex3f(static_cast<GLfloat>(j * mesh.Step), static_cast<GLfloat>(cell.Height),
             static_cast<GLfloat>(r * mesh.Step));
}

}  // namespace

void DrawMesh(const TMesh& mesh) {
  glDisable(GL_CULL_FACE);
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
