// The generated sea floor and water surface.

#include <cmath>

#include "world_test_support.h"

using SeaFloorMesh = WorldTest;

TEST_F(SeaFloorMesh, FloorSinksSurfaceRisesAndBothSpanTenBoxes) {
  for (const TMesh* m : {World.FloorMesh.get(), World.SurfaceMesh.get()}) {
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Step, 160.0);
    EXPECT_EQ(m->OriginX, -4000);
    EXPECT_EQ(m->OriginZ, -4000);
    EXPECT_EQ(m->OriginY, m->IsFloor ? -World.WorldHalfY : World.WorldHalfY);
    EXPECT_EQ(m->Cells[0][0].Height, 0);
    bool relief = false;
    for (int i = 0; i < MeshSize; ++i)
      for (int j = 0; j < MeshSize; ++j) {
        const TMeshCell& c = m->Cells[i][j];
        if (m->IsFloor)
          ASSERT_LE(c.Height, 0);
        else
          ASSERT_GE(c.Height, 0);
        // The height bounds alone would also pass for a perfectly flat mesh, so this remembers
        // whether at least one cell leaves zero.
        relief |= c.Height != 0;
        const double n = std::sqrt(double(c.Normal.x) * c.Normal.x + double(c.Normal.y) * c.Normal.y +
                                   double(c.Normal.z) * c.Normal.z);
        ASSERT_NEAR(n, 1, 1e-6);
        ASSERT_GT(c.Normal.y, 0);
        ASSERT_EQ(c.Colour.w, 1);
        // The edge at j == 0 is black in its three colour channels, while its alpha stays 1 like
        // the rest.
        if (j == 0) {
          ASSERT_EQ(c.Colour.x + c.Colour.y + c.Colour.z, 0);
        }
      }
    EXPECT_TRUE(relief);
  }
  EXPECT_TRUE(World.FloorMesh->IsFloor);
  EXPECT_FALSE(World.SurfaceMesh->IsFloor);
}

TEST_F(SeaFloorMesh, LevelGroundIsHalfLitAndFacesUp) {
  // All steps zero: a flat field.
  TRandomScript s;
  // 49 + 49 + 49 * 49 makes 2499 answers. A script that runs out falls back to the generator, so
  // too few would let random steps spoil the flat field.
  for (int k = 0; k < 49 + 49 + 49 * 49; ++k) s.Ext(0.5);
  TScopedScript scope(s);
  TMesh m;
  BuildMesh(m, true, TVector4f{0.8f, 0.8f, 0.4f, 1});
  // Half of each channel passed in: 0.8 becomes 0.4 and 0.4 becomes 0.2.
  EXPECT_FLOAT_EQ(m.Cells[10][10].Colour.x, 0.4f);
  EXPECT_FLOAT_EQ(m.Cells[10][10].Colour.z, 0.2f);
  EXPECT_EQ(m.Cells[10][10].Normal.y, 1);
  EXPECT_EQ(m.Cells[10][10].Normal.x, 0);
  EXPECT_EQ(m.Cells[7][0].Colour.x, 0);
}
