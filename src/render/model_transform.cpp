#include "render/model_transform.h"

#include <cmath>

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

// t = t * [l | 0], l a 3x3 linear map.
void MultiplyLinear(TModelTransform& t, const double l[3][3]) {
  for (int r = 0; r < 3; ++r) {
    const double a = t.M[r][0], b = t.M[r][1], c = t.M[r][2];
    for (int k = 0; k < 3; ++k) t.M[r][k] = a * l[0][k] + b * l[1][k] + c * l[2][k];
  }
}

}  // namespace

void TModelTransform::Translate(double x, double y, double z) {
  for (int r = 0; r < 3; ++r) M[r][3] += M[r][0] * x + M[r][1] * y + M[r][2] * z;
}

void TModelTransform::Rotate(double degrees, double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  if (!(length > 0)) return;  // GL leaves the matrix alone for a null axis
  x /= length, y /= length, z /= length;
  const double s = std::sin(degrees * DegreesToRadians), c = std::cos(degrees * DegreesToRadians);
  const double d = 1 - c;
  const double r[3][3] = {{x * x * d + c, x * y * d - z * s, x * z * d + y * s},
                          {y * x * d + z * s, y * y * d + c, y * z * d - x * s},
                          {z * x * d - y * s, z * y * d + x * s, z * z * d + c}};
  MultiplyLinear(*this, r);
}

void TModelTransform::Scale(double x, double y, double z) {
  for (int r = 0; r < 3; ++r) M[r][0] *= x, M[r][1] *= y, M[r][2] *= z;
}

TNormalTransform NormalTransformOf(const TModelTransform& t) {
  const auto& m = t.M;
  // The cofactors of the linear part over its determinant are its inverse transpose.
  TNormalTransform n{};
  n.N[0][0] = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  n.N[0][1] = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  n.N[0][2] = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  n.N[1][0] = m[0][2] * m[2][1] - m[0][1] * m[2][2];
  n.N[1][1] = m[0][0] * m[2][2] - m[0][2] * m[2][0];
  n.N[1][2] = m[0][1] * m[2][0] - m[0][0] * m[2][1];
  n.N[2][0] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
  n.N[2][1] = m[0][2] * m[1][0] - m[0][0] * m[1][2];
  n.N[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  const double det = m[0][0] * n.N[0][0] + m[0][1] * n.N[0][1] + m[0][2] * n.N[0][2];
  // A flattened shape covers no pixel; GL then falls back to leaving normals alone.
  if (det == 0) return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, det};
  for (auto& row : n.N)
    for (double& v : row) v /= det;
  n.Determinant = det;
  return n;
}
