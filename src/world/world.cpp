#include "world/world.h"

#include "settings/settings.h"
#include "world/camera.h"
#include "world/caterpillar.h"
#include "world/jellyfish.h"
#include "world/light_shafts.h"
#include "world/particles.h"
#include "world/random.h"
#include "world/sea_floor_mesh.h"
#include "world/water_colour.h"
#include "world/world_instance.h"

TWorld::TWorld() = default;
TWorld::~TWorld() = default;

TWorld World;

const TWorld& ReadWorld() { return World; }

void ClearCreatures() {
  World.CaterpillarList.RemoveAll();
  World.JellyfishList.RemoveAll();
  World.ParticleList.clear();
}

void StartWorld(std::uint64_t seed) {
  SeedRandom(seed);
  // The order of these steps fixes the order of the random draws, so a seed always gives the
  // same world. Every member is set here, also those that draw nothing, so a second start in one
  // process (a test, a benchmark) begins from exactly what a fresh process has.
  ClearCreatures();
  World.FrameCounter = 0;

  World.WorldHalfX = 400;
  World.WorldHalfY = RandInt(200) + 150;
  World.WorldHalfZ = World.WorldHalfX;

  World.LightShafts.assign(7, TLightShaft{});
  for (std::int32_t i = 0; i < 7; ++i) {
    ResetLightShaft(i);
    // Every shaft starts dark and lights up after its own wait.
    World.LightShafts[i].State = TShaftState::FadingOut;
  }

  World.FloorMesh = std::make_unique<TMesh>();
  World.SurfaceMesh = std::make_unique<TMesh>();
  BuildMesh(*World.FloorMesh, true, TVector4f{0.8f, 0.8f, 0.4f, 1.0f});
  BuildMesh(*World.SurfaceMesh, false, TVector4f{0.6f, 0.8f, 1.0f, 1.0f});

  PickCameraGoals(true, true);
  World.CameraMode = TCameraMode::Roaming;
  World.CameraSubject = 0;
  World.CameraEase = 350;

  // The water starts black and eases toward the goal the first tick chooses.
  World.WaterColour = TVector4f{0, 0, 0, 0};
  World.WaterColourGoal = TVector4f{0, 0, 0, 1};
  World.WaterColourTimer = 0;

  World.ParticleEmitCounter = 0;

  do {
    World.ShowSurface = RandInt(2) == 1;
    World.ShowFloor = RandInt(2) == 1;
  } while (!World.ShowSurface && !World.ShowFloor);
}

void WorldTick() {
  CountUp(World.FrameCounter);
  UpdateCaterpillars();
  UpdateJellyfishes();
  if (CurrentSettings.Swiatla) UpdateLightShafts();
  UpdateParticles();

  // Now and then an ambient bubble rises from a random point of the floor. The draw order
  // (chance, x, z, size) is part of what makes a seed reproducible.
  if (RandInt(20) == 0) {
    const std::int32_t r1 = RandInt(2 * World.WorldHalfX);
    const std::int32_t r2 = RandInt(2 * World.WorldHalfX);
    const double u = RandExt();
    EmitParticle(BubbleColour, TParticleKind::Bubble, r1 - World.WorldHalfX, -World.WorldHalfY,
                 r2 - World.WorldHalfZ, 6 * u + 1);
  }

  UpdateCamera();
  UpdateWaterColour();
}
