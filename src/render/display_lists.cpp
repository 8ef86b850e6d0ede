#include "render/display_lists.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <initializer_list>

#include "render/render_state.h"
#include "render/sea_floor_drawing.h"
#include "world/sea_floor_mesh.h"

namespace {

template <typename Contents>
GLuint CompileList(Contents contents) {
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  contents();
  glEndList();
  return list;
}

// Quadric settings are not GL commands: they shape the geometry recorded into the list, which
// thus carries texture coordinates and outward normals.
void TexturedOutward(GLUquadric* quadric) {
  gluQuadricTexture(quadric, GL_TRUE);
  gluQuadricOrientation(quadric, GLU_OUTSIDE);
}

// Two open six-sided cones joined at their base circle of radius 1 in the plane z = 0: one
// narrows to 0.2 at z = +1, the other to 0.4 at z = -1.
void DoubleCone(GLUquadric* quadric) {
  TexturedOutward(quadric);
  glPushMatrix();
  gluCylinder(quadric, 1.0, 0.2, 1.0, 6, 1);
  glRotatef(180, 0, 1, 0);
  gluCylinder(quadric, 1.0, 0.4, 1.0, 6, 1);
  glPopMatrix();
}

// A nine-sided bell along +z: a cap disk, a wall flaring from 0.5 to 1.4 and a skirt flaring to
// 2.0, open at z = 1. The quarter turn moves the facets and the texture seam about the axis.
void Bell(GLUquadric* quadric) {
  TexturedOutward(quadric);
  glPushMatrix();
  glRotatef(90, 0, 0, 1);
  gluDisk(quadric, 0.0, 0.5, 9, 1);
  gluCylinder(quadric, 0.5, 1.4, 0.4, 9, 1);
  glTranslatef(0, 0, 0.4f);
  gluCylinder(quadric, 1.4, 2.0, 0.6, 9, 1);
  glPopMatrix();
}

}  // namespace

void BuildDisplayLists(const TWorld& world) {
  TRendererObjects& objects = Renderer.Objects;
  GLUquadric* quadric = objects.Quadric;
  objects.FloorList = CompileList([&] { DrawMesh(*world.FloorMesh); });
  objects.SurfaceList = CompileList([&] { DrawMesh(*world.SurfaceMesh); });
  objects.ConeList = CompileList([&] { DoubleCone(quadric); });
  objects.BellList = CompileList([&] { Bell(quadric); });
}

void DeleteDisplayLists() {
  TRendererObjects& objects = Renderer.Objects;
  for (GLuint* list : {&objects.FloorList, &objects.SurfaceList, &objects.ConeList,
                       &objects.BellList}) {
    if (*list != 0) glDeleteLists(*list, 1);
    *list = 0;
  }
}
