#pragma once
// Quadric shapes gathered on the CPU in world coordinates and drawn together in one call.
//
// The driver's cost of a draw is mostly per call (state validation, matrix changes, starting the
// vertex pipeline), so hundreds of small shapes each under its own matrix cost far more than the
// same vertices in one array. Each shape is carried into the world with its own transform and
// its quad strips are cut into the very triangles GL cuts them into, in the same order, so that
// the picture is the one the separate calls drew (up to the rounding of the transforms).
//
// The arrays are GL 1.1 client-side vertex arrays; the caller keeps the view alone on the
// model-view matrix while drawing.

#include <GL/gl.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "render/model_transform.h"
#include "render/pixel_coverage.h"
#include "render/quadric_geometry.h"
#include "world/vector_math.h"

class TVertexBatch {
 public:
  void Clear();
  bool Empty() const { return Indices.empty(); }

  // Adds the shape as drawn under `place` on top of the view. With `colour` its vertices carry
  // that colour, drawn as a colour array (for colour material); a batch has colours on all its
  // vertices or on none.
  void Add(const TQuadricShape& shape, const TModelTransform& place,
           std::optional<TVector4f> colour = std::nullopt);

  // Draws everything added, then leaves the normal and texture coordinate of the last vertex
  // current, in the last shape's own coordinates, as drawing the shapes one by one would. The
  // batch keeps its contents. While view culling is on, triangles that cover no pixel centre
  // are left out: they would draw nothing; so are, while the depth test lets only the nearest
  // opaque fragment through, the triangles of a closed shape that turn their back to the eye:
  // the shape's own front hides them.
  void Draw();
  // The triangles the last Draw handed to GL.
  std::size_t TrianglesDrawn() const { return LastTrianglesDrawn; }

 private:
  struct TVertex {
    GLfloat Position[3];
    GLfloat Normal[3];
    GLfloat TexCoord[2];
    TVector4f Colour;
  };
  // Where one added shape's vertices and triangles lie, and the world box around it.
  struct TShapeSpan {
    std::size_t FirstVertex, VertexCount, FirstIndex, IndexCount;
    double Low[3], High[3];
    // For a closed shape, +1 when its placing keeps the outside counter-clockwise and -1 when
    // it mirrors it; 0 for an open shape, whose back may show.
    int Outside;
    float Alpha;  // of its vertex colour; 1 without one
  };

  // Fills Drawn with the triangles that may cover a pixel centre under GL's current matrices.
  void KeepTrianglesThatMayShow();
  void KeepShapeTrianglesThatMayShow(const TShapeSpan& span, const TWindowProjection& projection,
                                     float hidingAlpha);

  std::vector<TVertex> Vertices;
  std::vector<GLuint> Indices;
  std::vector<TShapeSpan> Shapes;
  // Kept from draw to draw so that their memory is too.
  std::vector<TWindowPoint> OnWindow;
  std::vector<GLuint> Drawn;
  std::size_t DrawnCount = 0;
  bool Coloured = false;
  std::size_t LastTrianglesDrawn = 0;
  GLfloat LastNormal[3] = {0, 0, 1};
  GLfloat LastTexCoord[2] = {0, 0};
};
