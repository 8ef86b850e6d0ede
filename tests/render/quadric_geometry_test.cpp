// The shapes the renderer batches must be GLU's own: the same vertices, normals and texture
// coordinates, cut into the same triangles. GL itself is the judge, through feedback (the
// transformed, lit vertices as floats) and through the pixels it draws.

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "render/model_transform.h"
#include "render/renderer.h"
#include "render/quadric_geometry.h"
#include "render/texture_loader.h"
#include "render/vertex_batch.h"

namespace {

struct TShapeCase {
  std::string Name;
  std::function<void(GLUquadric*)> Glu;
  std::function<TQuadricShape()> Ours;
};

const std::vector<TShapeCase>& ShapeCases() {
  static const std::vector<TShapeCase> cases = {
      {"spine cone", [](GLUquadric* q) { gluCylinder(q, 1.7, 0.2, 5.3, 3, 1); },
       [] { return CylinderGeometry(1.7, 0.2, 5.3, 3, 1); }},
      {"hair tube", [](GLUquadric* q) { gluCylinder(q, 0.2, 0.2, 1.0, 3, 1); },
       [] { return CylinderGeometry(0.2, 0.2, 1.0, 3, 1); }},
      {"widening cone, two stacks", [](GLUquadric* q) { gluCylinder(q, 0, 2.5, 4, 10, 2); },
       [] { return CylinderGeometry(0, 2.5, 4, 10, 2); }},
      {"body sphere", [](GLUquadric* q) { gluSphere(q, 1.0, 6, 6); },
       [] { return SphereGeometry(1.0, 6, 6); }},
      {"odd sphere", [](GLUquadric* q) { gluSphere(q, 2.3, 7, 5); },
       [] { return SphereGeometry(2.3, 7, 5); }},
  };
  return cases;
}

// A lit, turned and scaled view in which every vertex attribute changes what GL hands back.
void LitTurnedView() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-4, 4, -2.25, 2.25, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(35, 1, 0.4f, 0.2f);
  glScalef(0.6f, 0.6f, 0.6f);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const GLfloat position[] = {2, 3, 4, 1};
  const GLfloat dim[] = {0.45f, 0.4f, 0.35f, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, dim);
  glLightfv(GL_LIGHT0, GL_SPECULAR, dim);
  glDisable(GL_CULL_FACE);
  glDisable(GL_FOG);
  glDisable(GL_BLEND);
}

// Our shape as GLU would emit it: each strip as a quad strip, vertex by vertex.
void DrawStrips(const TQuadricShape& shape) {
  for (std::size_t first = 0; first < shape.Vertices.size(); first += shape.StripLength) {
    glBegin(GL_QUAD_STRIP);
    for (std::size_t i = first; i < first + shape.StripLength; ++i) {
      const TQuadricVertex& v = shape.Vertices[i];
      glNormal3fv(v.Normal);
      glTexCoord2fv(v.TexCoord);
      glVertex3fv(v.Position);
    }
    glEnd();
  }
}

std::vector<GLfloat> Feedback(const std::function<void()>& draw) {
  std::vector<GLfloat> buffer(1 << 16);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  buffer.resize(static_cast<std::size_t>(glRenderMode(GL_RENDER)));
  return buffer;
}

RgbImage Drawn(const std::function<void()>& draw) {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  draw();
  return ReadFramePixels(TestWidth, TestHeight);
}

class QuadricQuiet : public GlTest {
 protected:
  void SetUp() override {
    StartWorld(41);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    LitTurnedView();
    Quadric = gluNewQuadric();
    gluQuadricTexture(Quadric, GL_TRUE);
    gluQuadricOrientation(Quadric, GLU_OUTSIDE);
  }
  void TearDown() override {
    gluDeleteQuadric(Quadric);
    glPopAttrib();
    StopRenderer();  // the next start sets the projection again
  }
  GLUquadric* Quadric = nullptr;
};

}  // namespace

TEST_F(QuadricQuiet, ShapesHandBackExactlyWhatGluHandsBack) {
  for (const TShapeCase& c : ShapeCases()) {
    const std::vector<GLfloat> glu = Feedback([&] { c.Glu(Quadric); });
    ASSERT_GT(glu.size(), 20u) << c.Name;
    const std::vector<GLfloat> ours = Feedback([&] { DrawStrips(c.Ours()); });
    EXPECT_EQ(glu, ours) << c.Name;
  }
}

// Batched under an unmoved placement, the triangles must cover and colour the very pixels the
// quad strips do: same cut of each quad, same vertex order in each triangle.
TEST_F(QuadricQuiet, BatchedShapesDrawTheSamePixelsAsGlu) {
  TextureOn(TTextureSlot::Waz);
  for (const TShapeCase& c : ShapeCases()) {
    const RgbImage glu = Drawn([&] { c.Glu(Quadric); });
    TVertexBatch batch;
    batch.Add(c.Ours(), TModelTransform{});
    const RgbImage ours = Drawn([&] { batch.Draw(); });
    EXPECT_EQ(glu.Pixels, ours.Pixels) << c.Name;
  }
}

// Carried into place on the CPU, a shape lands where GL's own matrices put it and is lit the
// same, scaled normals included (GL_NORMALIZE stays off), up to rounding.
TEST_F(QuadricQuiet, PlacedShapesMatchGlMatricesUpToRounding) {
  const TQuadricShape cone = CylinderGeometry(1.2, 0.2, 3, 3, 1);
  TModelTransform place;
  place.Translate(0.5, -0.25, 1);
  place.Rotate(-70, 0, -1, 0);
  place.Rotate(25, 1, 0, 0);
  place.Scale(2, 2, 0.5);
  const std::vector<GLfloat> gl = Feedback([&] {
    glPushMatrix();
    glTranslatef(0.5f, -0.25f, 1);
    glRotatef(-70, 0, -1, 0);
    glRotatef(25, 1, 0, 0);
    glScalef(2, 2, 0.5f);
    DrawStrips(cone);
    glPopMatrix();
  });
  std::vector<GLfloat> ours;
  {
    TQuadricShape placed = cone;
    const TNormalTransform n = NormalTransformOf(place);
    for (TQuadricVertex& v : placed.Vertices) {
      const float p[3] = {v.Position[0], v.Position[1], v.Position[2]};
      const float q[3] = {v.Normal[0], v.Normal[1], v.Normal[2]};
      for (int r = 0; r < 3; ++r) {
        v.Position[r] = static_cast<float>(place.M[r][0] * p[0] + place.M[r][1] * p[1] +
                                           place.M[r][2] * p[2] + place.M[r][3]);
        v.Normal[r] = static_cast<float>(n.N[r][0] * q[0] + n.N[r][1] * q[1] + n.N[r][2] * q[2]);
      }
    }
    ours = Feedback([&] { DrawStrips(placed); });
  }
  ASSERT_EQ(gl.size(), ours.size());
  ASSERT_GT(gl.size(), 20u);
  for (std::size_t i = 0; i < gl.size(); ++i) EXPECT_NEAR(gl[i], ours[i], 2e-3) << "value " << i;
}

TEST(QuadricGeometry, ShapesGluRefusesAreEmpty) {
  EXPECT_TRUE(CylinderGeometry(0.2, 0.2, 0, 3, 1).Vertices.empty()) << "length 0";
  EXPECT_TRUE(CylinderGeometry(-1, 0.2, 1, 3, 1).Vertices.empty()) << "negative radius";
  EXPECT_TRUE(CylinderGeometry(1, 0.2, 1, 1, 1).Vertices.empty()) << "one slice";
  EXPECT_TRUE(SphereGeometry(-1, 6, 6).Vertices.empty()) << "negative radius";
  EXPECT_EQ(CylinderGeometry(1, 0.2, 1, 3, 1).Vertices.size(), 8u);
  EXPECT_EQ(SphereGeometry(1, 6, 6).Vertices.size(), 84u);
}

// The shared-vertex triangles are the strips' triangles, corner for corner and in GL's order,
// each distinct vertex listed once.
TEST(QuadricGeometry, TrianglesOverDistinctVerticesAreTheStripsTriangles) {
  for (const TQuadricShape& shape :
       {SphereGeometry(1, 6, 6), SphereGeometry(2.5, 12, 10), CylinderGeometry(0.4, 0.1, 3, 3, 2)}) {
    std::vector<TQuadricVertex> fromStrips;
    const std::size_t length = static_cast<std::size_t>(shape.StripLength);
    for (std::size_t strip = 0; strip < shape.Vertices.size(); strip += length) {
      for (std::size_t v = strip; v + 3 < strip + length; v += 2) {
        for (std::size_t corner : {v, v + 1, v + 3, v + 2, v, v + 3}) {
          fromStrips.push_back(shape.Vertices[corner]);
        }
      }
    }
    ASSERT_EQ(shape.Triangles.size(), fromStrips.size());
    for (std::size_t i = 0; i < fromStrips.size(); ++i) {
      ASSERT_LT(shape.Triangles[i], shape.Distinct.size());
      EXPECT_EQ(std::memcmp(&shape.Distinct[shape.Triangles[i]], &fromStrips[i],
                            sizeof(TQuadricVertex)),
                0)
          << "corner " << i;
    }
    for (std::size_t a = 0; a < shape.Distinct.size(); ++a) {
      for (std::size_t b = a + 1; b < shape.Distinct.size(); ++b) {
        EXPECT_NE(std::memcmp(&shape.Distinct[a], &shape.Distinct[b], sizeof(TQuadricVertex)), 0);
      }
    }
  }
  EXPECT_LT(SphereGeometry(1, 6, 6).Distinct.size(), 60u) << "neighbouring rings are shared";
}
