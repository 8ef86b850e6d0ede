#include "render/quadric_geometry.h"

#include <cmath>
#include <cstddef>
#include <cstring>

// Every intermediate below has the type GLU gives it (floats, with some products and sums taken
// in double and then rounded to float), so that the vertices come out bit for bit as GLU's.
// std::sin and std::cos are called on doubles, as GLU calls the C library's sin and cos.

namespace {

constexpr double Pi = 3.14159265358979323846;

TQuadricVertex Vertex(float x, float y, float z, float nx, float ny, float nz, float s, float t) {
  return {{x, y, z}, {nx, ny, nz}, {s, t}};
}

// Fills Distinct and Triangles from the strips.
void IndexTriangles(TQuadricShape& shape) {
  std::vector<std::uint32_t> slot(shape.Vertices.size());
  for (std::size_t i = 0; i < shape.Vertices.size(); ++i) {
    const TQuadricVertex& v = shape.Vertices[i];
    std::size_t d = 0;
    while (d < shape.Distinct.size() &&
           std::memcmp(&shape.Distinct[d], &v, sizeof(TQuadricVertex)) != 0) {
      ++d;
    }
    if (d == shape.Distinct.size()) shape.Distinct.push_back(v);
    slot[i] = static_cast<std::uint32_t>(d);
  }
  const std::size_t length = static_cast<std::size_t>(shape.StripLength);
  for (std::size_t strip = 0; strip + length <= shape.Vertices.size(); strip += length) {
    for (std::size_t v = strip; v + 3 < strip + length; v += 2) {
      shape.Triangles.insert(shape.Triangles.end(), {slot[v], slot[v + 1], slot[v + 3],
                                                     slot[v + 2], slot[v], slot[v + 3]});
    }
  }
}

}  // namespace

TQuadricShape CylinderGeometry(double base, double top, double height, int slices, int stacks) {
  // GLU draws nothing for these, and reports an error to the quadric's callback (none here).
  if (slices < 2 || stacks < 1 || base < 0.0 || top < 0.0 || height < 0.0) return {};
  const float deltaRadius = static_cast<float>(base - top);
  const float length = static_cast<float>(std::sqrt(deltaRadius * deltaRadius + height * height));
  if (length == 0.0f) return {};
  const float zNormal = deltaRadius / length;
  const float xyNormalRatio = static_cast<float>(height / length);

  std::vector<float> sines(static_cast<std::size_t>(slices) + 1);
  std::vector<float> cosines(sines.size()), normalSines(sines.size()), normalCosines(sines.size());
  for (int i = 0; i < slices; ++i) {
    const float angle = static_cast<float>(2 * Pi * i / slices);
    const double sine = std::sin(static_cast<double>(angle));
    const double cosine = std::cos(static_cast<double>(angle));
    normalSines[i] = static_cast<float>(xyNormalRatio * sine);
    normalCosines[i] = static_cast<float>(xyNormalRatio * cosine);
    sines[i] = static_cast<float>(sine);
    cosines[i] = static_cast<float>(cosine);
  }
  sines[slices] = sines[0];
  cosines[slices] = cosines[0];
  normalSines[slices] = normalSines[0];
  normalCosines[slices] = normalCosines[0];

  TQuadricShape shape;
  shape.StripLength = 2 * (slices + 1);
  shape.Vertices.reserve(static_cast<std::size_t>(stacks * shape.StripLength));
  for (int j = 0; j < stacks; ++j) {
    const float zLow = static_cast<float>(j * height / stacks);
    const float zHigh = static_cast<float>((j + 1) * height / stacks);
    const float radiusLow = static_cast<float>(base - deltaRadius * (static_cast<float>(j) / stacks));
    const float radiusHigh =
        static_cast<float>(base - deltaRadius * (static_cast<float>(j + 1) / stacks));
    const float tLow = static_cast<float>(j) / stacks;
    const float tHigh = static_cast<float>(j + 1) / stacks;
    for (int i = 0; i <= slices; ++i) {
      const float s = 1 - static_cast<float>(i) / slices;
      const float nx = normalSines[i], ny = normalCosines[i];
      shape.Vertices.push_back(
          Vertex(radiusLow * sines[i], radiusLow * cosines[i], zLow, nx, ny, zNormal, s, tLow));
      shape.Vertices.push_back(
          Vertex(radiusHigh * sines[i], radiusHigh * cosines[i], zHigh, nx, ny, zNormal, s, tHigh));
    }
  }
  IndexTriangles(shape);
  return shape;
}

TQuadricShape SphereGeometry(double radius, int slices, int stacks) {
  if (slices < 2 || stacks < 1 || radius < 0.0) return {};
  // Around the axis: the angle of each slice.
  std::vector<float> sliceSines(static_cast<std::size_t>(slices) + 1);
  std::vector<float> sliceCosines(sliceSines.size());
  for (int i = 0; i < slices; ++i) {
    const float angle = static_cast<float>(2 * Pi * i / slices);
    sliceSines[i] = static_cast<float>(std::sin(static_cast<double>(angle)));
    sliceCosines[i] = static_cast<float>(std::cos(static_cast<double>(angle)));
  }
  sliceSines[slices] = sliceSines[0];
  sliceCosines[slices] = sliceCosines[0];

  // Down from the pole: the unit normal's and the radius-scaled ring's sine and cosine.
  std::vector<float> normalSines(static_cast<std::size_t>(stacks) + 1);
  std::vector<float> normalCosines(normalSines.size()), ringRadii(normalSines.size()),
      ringHeights(normalSines.size());
  for (int j = 0; j <= stacks; ++j) {
    const float angle = static_cast<float>(Pi * j / stacks);
    const double sine = std::sin(static_cast<double>(angle));
    const double cosine = std::cos(static_cast<double>(angle));
    normalSines[j] = static_cast<float>(sine);
    normalCosines[j] = static_cast<float>(cosine);
    ringRadii[j] = static_cast<float>(radius * sine);
    ringHeights[j] = static_cast<float>(radius * cosine);
  }
  // The poles close to a point; their normals keep the rounded sines.
  ringRadii[0] = 0;
  ringRadii[stacks] = 0;

  TQuadricShape shape;
  shape.StripLength = 2 * (slices + 1);
  shape.Vertices.reserve(static_cast<std::size_t>(stacks * shape.StripLength));
  for (int j = 0; j < stacks; ++j) {
    // Each strip runs from the ring farther from the pole to the nearer one, vertex by vertex.
    const float tFar = 1 - static_cast<float>(j + 1) / stacks;
    const float tNear = 1 - static_cast<float>(j) / stacks;
    for (int i = 0; i <= slices; ++i) {
      const float s = 1 - static_cast<float>(i) / slices;
      const float sx = sliceSines[i], cy = sliceCosines[i];
      shape.Vertices.push_back(Vertex(ringRadii[j + 1] * sx, ringRadii[j + 1] * cy,
                                      ringHeights[j + 1], sx * normalSines[j + 1],
                                      cy * normalSines[j + 1], normalCosines[j + 1], s, tFar));
      shape.Vertices.push_back(Vertex(ringRadii[j] * sx, ringRadii[j] * cy, ringHeights[j],
                                      sx * normalSines[j], cy * normalSines[j], normalCosines[j],
                                      s, tNear));
    }
  }
  shape.Closed = true;
  IndexTriangles(shape);
  return shape;
}
