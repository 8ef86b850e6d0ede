#include "render/display_lists.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <initializer_list>

#include "render/render_state.h"
#include "render/sea_floor_drawing.h"
#include "world/sea_floor_mesh.h"

GLuint FloorList = 0;
GLuint SurfaceList = 0;
GLuint ConeList = 0;
GLuint BellList = 0;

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
void TexturedOutward() {
  gluQuadricTexture(Quadric, GL_TRUE);
  gluQuadricOrientation(Quadric, GLU_OUTSIDE);
}

// Two open six-sided cones joined at their base circle of radius 1 in the plane z = 0: one
// narrows to 0.2 at z = +1, the other to 0.4 at z = -1.
void DoubleCone() {
  TexturedOutward();
  glPushMatrix();
  gluCylinder(Quadric, 1.0, 0.2, 1.0, 6, 1);
  glRotatef(180, 0, 1, 0);
  gluCylinder(Quadric, 1.0, 0.4, 1.0, 6, 1);
  glPopMatrix();
}

// A nine-sided bell along +z: a cap disk, a wall flaring from 0.5 to 1.4 and a skirt flaring to
// 2.0, open at z = 1. The quarter turn moves the facets and the texture seam about the axis.
void Bell() {
  TexturedOutward();
  glPushMatrix();
  glRotatef(90, 0, 0, 1);
  gluDisk(Quadric, 0.0, 0.5, 9, 1);
  gluCylinder(Quadric, 0.5, 1.4, 0.4, 9, 1);
  glTranslatef(0, 0, 0.4f);
  gluCylinder(Quadric, 1.4, 2.0, 0.6, 9, 1);
  glPopMatrix();
}

}  // namespace

void BuildDisplayLists(const TWorld& world) {
  FloorList = CompileList([&] { DrawMesh(*world.FloorMesh); });
  SurfaceList = CompileList([&] { DrawMesh(*world.SurfaceMesh); });
  ConeList = CompileList(DoubleCone);
  BellList = CompileList(Bell);
}

void DeleteDisplayLists() {
  for (GLuint* list : {&FloorList, &SurfaceList, &ConeList, &BellList}) {
    if (*list != 0) glDeleteLists(*list, 1);
    *list = 0;
  }
}
