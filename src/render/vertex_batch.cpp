/*
 * Add carries each shape into the world and appends its vertices, its indices and a span with its
 * bounding box to arrays shared by the batch. Draw hands these to GL in one indexed call; while
 * view culling is on, it first fills a second index list, dropping whole shapes or single
 * triangles by where they fall on the window. That test reads GL's matrices at draw time, so the
 * view must be in place before Draw, not before Add.
 */
#include "render/vertex_batch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "render/hidden_backs.h"
#include "render/view_volume.h"

namespace {

// M is indexed row first with the translation in column 3, so a point is both turned and moved.
void Place(const TModelTransform& t, const float in[3], GLfloat out[3]) {
  for (int r = 0; r < 3; ++r) {
    out[r] = static_cast<GLfloat>(t.M[r][0] * in[0] + t.M[r][1] * in[1] + t.M[r][2] * in[2] +
                                  t.M[r][3]);
  }
}

// A normal is a direction, so nothing is added for translation; its length stays as the matrix
// leaves it.
void Turn(const TNormalTransform& t, const float in[3], GLfloat out[3]) {
  for (int r = 0; r < 3; ++r) {
    out[r] = static_cast<GLfloat>(t.N[r][0] * in[0] + t.N[r][1] * in[1] + t.N[r][2] * in[2]);
  }
}

// Zero and NaN both give 0, so a shape whose determinant has no clear sign is treated like an open
// one.
int Sign(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

}  // namespace

void TVertexBatch::Clear() {
  Vertices.clear();
  Indices.clear();
  Shapes.clear();
}

void TVertexBatch::Add(const TQuadricShape& shape, const TModelTransform& place,
                       std::optional<TVector4f> colour) {
  if (shape.Vertices.empty()) return;
  // One flag serves the whole batch and the latest Add sets it, hence the rule against mixing.
  Coloured = colour.has_value();
  const TVector4f vertexColour = colour.value_or(TVector4f{});
  const TNormalTransform normals = NormalTransformOf(place);
  // Built before the arrays grow, while their sizes are still the new shape's first positions.
  TShapeSpan span{Vertices.size(), shape.Distinct.size(), Indices.size(), shape.Triangles.size(),
                  {}, {}, shape.Closed ? Sign(normals.Determinant) : 0, colour ? colour->w : 1.0f};
  Vertices.resize(Vertices.size() + shape.Distinct.size());
  // Taken after the resize, which may move the array.
  TVertex* out = Vertices.data() + span.FirstVertex;
  // The box in float, as the positions are: widening to double afterwards gives the same bounds.
  GLfloat low[3] = {HUGE_VALF, HUGE_VALF, HUGE_VALF}, high[3] = {-HUGE_VALF, -HUGE_VALF, -HUGE_VALF};
  for (const TQuadricVertex& v : shape.Distinct) {
    Place(place, v.Position, out->Position);
    Turn(normals, v.Normal, out->Normal);
    out->TexCoord[0] = v.TexCoord[0];
    out->TexCoord[1] = v.TexCoord[1];
    out->Colour = vertexColour;
    for (int a = 0; a < 3; ++a) {
      // A NaN coordinate fails both comparisons and leaves the box alone. If all are NaN the box
      // stays infinite, and Draw then keeps every triangle of the batch.
      low[a] = std::min(low[a], out->Position[a]);
      high[a] = std::max(high[a], out->Position[a]);
    }
    ++out;
  }
  for (int a = 0; a < 3; ++a) {
    span.Low[a] = low[a];
    span.High[a] = high[a];
  }
  // The triangles in the order and with the corner order GL gives them when it cuts the strips.
  const auto first = static_cast<GLuint>(span.FirstVertex);
  // Shape indices count from 0, so each is shifted: after a shape of 8 distinct vertices, the next
  // one's index 3 becomes 11.
  Indices.resize(Indices.size() + shape.Triangles.size());
  GLuint* index = Indices.data() + span.FirstIndex;
  for (const std::uint32_t v : shape.Triangles) *index++ = first + v;
  Shapes.push_back(span);
  const TQuadricVertex& last = shape.Vertices.back();
  for (int i = 0; i < 3; ++i) LastNormal[i] = last.Normal[i];
  LastTexCoord[0] = last.TexCoord[0];
  LastTexCoord[1] = last.TexCoord[1];
}

void TVertexBatch::KeepTrianglesThatMayShow() {
  DrawnCount = 0;
  // Room for every index, since the writes that follow advance DrawnCount without checking the
  // size.
  Drawn.resize(Indices.size());
  // The largest absolute coordinate in the batch: a box from -3 to 2 gives 3.
  double reach = 0;
  for (const TShapeSpan& span : Shapes) {
    for (int a = 0; a < 3; ++a) {
      reach = std::max({reach, std::fabs(span.Low[a]), std::fabs(span.High[a])});
    }
  }
  const TWindowProjection projection = TWindowProjection::Current(reach);
  const bool usable = projection.Usable() && std::isfinite(reach);
  const float hidingAlpha = usable && projection.FacingSign() != 0 ? AlphaThatHidesBacks(Coloured)
                                                                    : NoAlphaHidesBacks;
  for (const TShapeSpan& span : Shapes) {
    if (usable) {
      KeepShapeTrianglesThatMayShow(span, projection, hidingAlpha);
    } else {
      // Without a usable projection nothing can be ruled out, so the shape is kept whole.
      std::copy_n(Indices.data() + span.FirstIndex, span.IndexCount, Drawn.data() + DrawnCount);
      DrawnCount += span.IndexCount;
    }
  }
}

void TVertexBatch::KeepShapeTrianglesThatMayShow(const TShapeSpan& span,
                                                 const TWindowProjection& projection,
                                                 float hidingAlpha) {
  // A shape wholly between pixel centres draws nothing; one that spans many pixels is drawn
  // whole (its triangles are seldom smaller than a pixel, and testing them costs more than
  // drawing them). Only the shapes in between are looked at triangle by triangle.
  constexpr int ManyCentres = 64;
  if (span.IndexCount == 0) return;
  const TWindowBox box = projection.Project(span.Low, span.High);
  const int centres = PixelCentresIn(box, ManyCentres);
  if (centres == 0) return;
  const GLuint* indices = Indices.data() + span.FirstIndex;
  // A closed shape wholly between the near and far planes is seen from outside, and GL clips
  // nothing off its front.
  const bool backHidden = span.Alpha >= hidingAlpha && box.Known;  // NaN: not hidden
  // The sign of the triangles that face the eye, or 0 for no side test. A mirrored shape (-1)
  // under a facing sign of -1 gives 1.
  const int front = backHidden ? span.Outside * projection.FacingSign() : 0;
  if (centres >= ManyCentres && front == 0) {
    std::copy_n(indices, span.IndexCount, Drawn.data() + DrawnCount);
    DrawnCount += span.IndexCount;
    return;
  }
  // Indexed like Vertices, so the batch's indices work here unchanged; it only grows, and each
  // vertex is projected once however many triangles share it.
  OnWindow.resize(std::max(OnWindow.size(), span.FirstVertex + span.VertexCount));
  for (std::size_t v = span.FirstVertex; v < span.FirstVertex + span.VertexCount; ++v) {
    OnWindow[v] = projection.ProjectWithin(Vertices[v].Position, box);
  }
  for (std::size_t i = 0; i + 2 < span.IndexCount; i += 3) {
    const GLuint a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // The side first: it is the cheaper test, and half a closed shape's triangles fail it.
    if (TriangleShowsItsBack(OnWindow[a], OnWindow[b], OnWindow[c], front)) continue;
    // A large closed shape gets here for the side test alone.
    if (centres < ManyCentres && !TriangleMayCoverAPixel(OnWindow[a], OnWindow[b], OnWindow[c]))
      continue;
    Drawn[DrawnCount++] = a;
    Drawn[DrawnCount++] = b;
    Drawn[DrawnCount++] = c;
  }
}

void TVertexBatch::Draw() {
  if (Indices.empty()) return;
  const GLuint* indices = Indices.data();
  std::size_t indexCount = Indices.size();
  if (ViewCullingOn()) {
    KeepTrianglesThatMayShow();
    indices = Drawn.data();
    indexCount = DrawnCount;
  }
  LastTrianglesDrawn = indexCount / 3;
  constexpr GLsizei stride = sizeof(TVertex);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, stride, Vertices[0].Position);
  glNormalPointer(GL_FLOAT, stride, Vertices[0].Normal);
  glTexCoordPointer(2, GL_FLOAT, stride, Vertices[0].TexCoord);
  if (Coloured) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, stride, &Vertices[0].Colour.x);
  }
  // The count is 0 when culling dropped everything; the state set below must still follow.
  if (indexCount > 0) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, indices);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  // GL leaves the current normal and texture coordinate undefined after drawing from enabled
  // arrays, so both are set explicitly.
  glNormal3fv(LastNormal);
  glTexCoord2fv(LastTexCoord);
}
