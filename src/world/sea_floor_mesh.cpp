#include "world/sea_floor_mesh.h"

#include "world/random.h"
#include "world/world_instance.h"

namespace {

constexpr int Last = MeshSize - 1;

// The floor never rises into the water and the surface never dips into it.
double ClampHeight(double h, bool isFloor) {
  if (isFloor) return h > 0 ? 0 : h;
  return h < 0 ? 0 : h;
}

double RandomStep() { return (RandExt() - 0.5) * 50; }

}  // namespace

void BuildMesh(TMesh& mesh, bool isFloor, const TVector4f& colour) {
  mesh.IsFloor = isFloor;
  mesh.Step = 2.0 * World.WorldHalfX * 10 / 50;
  mesh.OriginX = static_cast<float>(-World.WorldHalfX * 10.0);
  mesh.OriginY = static_cast<float>(isFloor ? -World.WorldHalfY : World.WorldHalfY);
  mesh.OriginZ = static_cast<float>(-World.WorldHalfZ * 10.0);

  auto H = [&](int i, int j) -> double& { return mesh.Cells[i][j].Height; };
  H(0, 0) = 0;
  for (int i = 1; i <= Last; ++i) H(i, 0) = ClampHeight(H(i - 1, 0) + RandomStep(), isFloor);
  for (int j = 1; j <= Last; ++j) H(0, j) = ClampHeight(H(0, j - 1) + RandomStep(), isFloor);
  for (int i = 1; i <= Last; ++i)
    for (int j = 1; j <= Last; ++j)
      H(i, j) = ClampHeight(RandomStep() + (H(i, j - 1) + H(i - 1, j)) / 2, isFloor);

  // The first row and column have no earlier neighbours to take a slope from: they face up.
  for (int k = 0; k <= Last; ++k) {
    mesh.Cells[0][k].Normal = TVector4f{0, 1, 0, 0};
    mesh.Cells[k][0].Normal = TVector4f{0, 1, 0, 0};
  }
  const double s = isFloor ? 1.0 : -1.0;
  for (int i = 1; i <= Last; ++i)
    for (int j = 1; j <= Last; ++j) {
      const double a = s * (H(i, j) - H(i, j - 1));
      const double b = s * (H(i, j) - H(i - 1, j));
      mesh.Cells[i][j].Normal = NormalOf(MakeVector4(0, a, 1), MakeVector4(1, b, 0));
    }

  // Slopes that rise toward +x catch the light, those that fall are dark.
  for (int i = 0; i <= Last; ++i)
    for (int j = 0; j <= Last; ++j) {
      double shade = 0;
      if (j != 0) {
        shade = (H(i, j) - H(i, j - 1)) / 50 + 0.5;
        if (shade < 0) shade = 0;
        if (shade > 1) shade = 1;
      }
      mesh.Cells[i][j].Colour =
          TVector4f{static_cast<float>(colour.x * shade), static_cast<float>(colour.y * shade),
                    static_cast<float>(colour.z * shade), 1.0f};
    }
}
