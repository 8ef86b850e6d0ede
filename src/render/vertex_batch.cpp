#include "render/vertex_batch.h"

#include <cstddef>

namespace {

void Place(const TModelTransform& t, const float in[3], GLfloat out[3]) {
  for (int r = 0; r < 3; ++r) {
    out[r] = static_cast<GLfloat>(t.M[r][0] * in[0] + t.M[r][1] * in[1] + t.M[r][2] * in[2] +
                                  t.M[r][3]);
  }
}

void Turn(const TNormalTransform& t, const float in[3], GLfloat out[3]) {
  for (int r = 0; r < 3; ++r) {
    out[r] = static_cast<GLfloat>(t.N[r][0] * in[0] + t.N[r][1] * in[1] + t.N[r][2] * in[2]);
  }
}

}  // namespace

void TVertexBatch::Clear() {
  Vertices.clear();
  Indices.clear();
}

void TVertexBatch::Add(const TQuadricShape& shape, const TModelTransform& place,
                       std::optional<TVector4f> colour) {
  if (shape.Vertices.empty()) return;
  Coloured = colour.has_value();
  const TNormalTransform normals = NormalTransformOf(place);
  const auto first = static_cast<GLuint>(Vertices.size());
  for (const TQuadricVertex& v : shape.Vertices) {
    TVertex out;
    Place(place, v.Position, out.Position);
    Turn(normals, v.Normal, out.Normal);
    out.TexCoord[0] = v.TexCoord[0];
    out.TexCoord[1] = v.TexCoord[1];
    out.Colour = colour.value_or(TVector4f{});
    Vertices.push_back(out);
  }
  // Quad k of a strip has the strip's vertices 2k, 2k+1, 2k+3, 2k+2 at its corners; the
  // rasteriser cuts it into (2k, 2k+1, 2k+3) and (2k+2, 2k, 2k+3), and the vertex order within
  // each triangle decides how its colours are interpolated, so it is kept as well.
  const auto length = static_cast<GLuint>(shape.StripLength);
  const auto count = static_cast<GLuint>(shape.Vertices.size());
  for (GLuint strip = first; strip < first + count; strip += length) {
    for (GLuint v = strip; v + 3 < strip + length; v += 2) {
      Indices.insert(Indices.end(), {v, v + 1, v + 3, v + 2, v, v + 3});
    }
  }
  const TQuadricVertex& last = shape.Vertices.back();
  for (int i = 0; i < 3; ++i) LastNormal[i] = last.Normal[i];
  LastTexCoord[0] = last.TexCoord[0];
  LastTexCoord[1] = last.TexCoord[1];
}

void TVertexBatch::Draw() const {
  if (Indices.empty()) return;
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
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(Indices.size()), GL_UNSIGNED_INT,
                 Indices.data());
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glNormal3fv(LastNormal);
  glTexCoord2fv(LastTexCoord);
}
