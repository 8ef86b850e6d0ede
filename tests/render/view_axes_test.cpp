// The camera's right and up axes captured for the billboards.

#include <cmath>

#include "gl_fixture.h"
#include "render/camera_basis.h"
#include "render/render_state.h"
#include "render/projection.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

struct TCameraCase {
  const char* Name;
  TVector4f Eye, LookAt;
};

void PrintTo(const TCameraCase& c, std::ostream* os) { *os << c.Name; }

class ViewAxesTest : public GlTest, public ::testing::WithParamInterface<TCameraCase> {};

double Dot(TVector3f a, TVector3f b) { return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z; }

}  // namespace

TEST_P(ViewAxesTest, AreUnitPerpendicularAndFaceTheEye) {
  StartWorld(4);
  World.CameraEye = GetParam().Eye;
  World.CameraLookAt = GetParam().LookAt;
  SetProjection(TestWidth, TestHeight);
  ApplyCamera(World.CameraEye, World.CameraLookAt);
  const TCameraBasis& camera = Renderer.Camera;
  const TVector3f& right = camera.ViewRight;
  const TVector3f& up = camera.ViewUp;

  EXPECT_NEAR(Dot(right, right), 1, 1e-5);
  EXPECT_NEAR(Dot(up, up), 1, 1e-5);
  EXPECT_NEAR(Dot(right, up), 0, 1e-5);

  // The right-handed product points backwards along the view. For AlongMinusZ, right (1, 0, 0) and
  // up (0, 1, 0) give (0, 0, 1), and the eye lies at (0, 0, 100) seen from the look-at point.
  const TVector3f cross{right.y * up.z - right.z * up.y,
                        right.z * up.x - right.x * up.z,
                        right.x * up.y - right.y * up.x};
  const TVector3f toEye{World.CameraEye.x - World.CameraLookAt.x, World.CameraEye.y - World.CameraLookAt.y,
                        World.CameraEye.z - World.CameraLookAt.z};
  // Two perpendicular unit axes have a unit cross product, so only toEye needs dividing by its
  // length. The result is a cosine: a mirrored basis would give -1.
  EXPECT_NEAR(Dot(cross, toEye) / std::sqrt(Dot(toEye, toEye)), 1, 1e-5)
      << "right x up must point from the look-at point to the eye";
  // Right stays level: the camera never rolls.
  EXPECT_NEAR(right.y, 0, 1e-6);
  // The first row of a matrix stored by columns sits at 0, 4 and 8. i / 4 steps from right.x to y
  // and z, which must lie next to each other in memory.
  for (int i : {0, 4, 8}) EXPECT_EQ(camera.ViewMatrix[i], (&right.x)[i / 4]);
}

// SteeplyDown still moves 5 in x and 1 in z while it drops 500: looking exactly along the
// vertical, no single level right axis would exist.
INSTANTIATE_TEST_SUITE_P(
    Cameras, ViewAxesTest,
    ::testing::Values(TCameraCase{"AlongMinusZ", {0, 0, 0, 0}, {0, 0, -100, 0}},
                      TCameraCase{"FromOutsideTheWall", {-900, 120, 700, 0}, {30, -40, 10, 0}},
                      TCameraCase{"SteeplyDown", {5, 300, 0, 0}, {0, -200, 1, 0}},
                      TCameraCase{"UpAndBack", {100, -250, -300, 0}, {-20, 80, 200, 0}}),
    [](const ::testing::TestParamInfo<TCameraCase>& info) { return info.param.Name; });
