#include "world/world_state.h"

#include "world/camera.h"
#include "world/random.h"

TCaterpillarList CaterpillarList;
TJellyfishList JellyfishList;
std::vector<TParticle> ParticleList;
std::int32_t ParticleEmitCounter = 0;

std::int32_t WorldHalf[3] = {400, 150, 400};
std::int32_t& WorldHalfX = WorldHalf[0];
std::int32_t& WorldHalfY = WorldHalf[1];
std::int32_t& WorldHalfZ = WorldHalf[2];

std::int32_t FrameCounter = 0;
TSwiatla LightShafts;

std::unique_ptr<TMesh> FloorMesh;
std::unique_ptr<TMesh> SurfaceMesh;
bool ShowSurface = false;
bool ShowFloor = false;

TVector4f CameraEye, CameraEyeGoal, CameraLookAt, CameraLookAtGoal;
TCameraMode CameraMode = TCameraMode::Roaming;
std::int32_t CameraSubject = 0;
std::int32_t CameraEase = 0;
std::int32_t CameraTimer = 0;

TVector4f WaterColour;
TVector4f WaterColourGoal;
std::int32_t WaterColourTimer = 0;

void DeleteCaterpillar(std::size_t i) {
  // Take it out first: its destructor walks the list to release its followers.
  std::unique_ptr<TWaz> doomed = std::move(CaterpillarList[i]);
  CaterpillarList.erase(CaterpillarList.begin() + static_cast<std::ptrdiff_t>(i));
  doomed.reset();
}

void DeleteJellyfish(std::size_t i) {
  std::unique_ptr<TRobak> doomed = std::move(JellyfishList[i]);
  JellyfishList.erase(JellyfishList.begin() + static_cast<std::ptrdiff_t>(i));
  doomed.reset();
}

void ClearCreatures() {
  while (!CaterpillarList.empty()) DeleteCaterpillar(CaterpillarList.size() - 1);
  while (!JellyfishList.empty()) DeleteJellyfish(JellyfishList.size() - 1);
  ParticleList.clear();
}

void InitWorld(void (*buildDisplayLists)()) {
  // The order of these steps fixes the order of the random draws, so a seed always gives the
  // same world. Every world variable is set here, also those that draw nothing, so a second
  // start-up in one process (a test, a benchmark) begins from exactly what a fresh process has.
  ClearCreatures();
  FrameCounter = 0;

  WorldHalfX = 400;
  WorldHalfY = RandInt(200) + 150;
  WorldHalfZ = WorldHalfX;

  LightShafts.assign(7, TLightShaft{});
  for (std::int32_t i = 0; i < 7; ++i) {
    ResetLightShaft(i);
    // Every shaft starts dark and lights up after its own wait.
    LightShafts[i].State = TShaftState::FadingOut;
  }

  FloorMesh = std::make_unique<TMesh>();
  SurfaceMesh = std::make_unique<TMesh>();
  BuildMesh(*FloorMesh, true, TVector4f{0.8f, 0.8f, 0.4f, 1.0f});
  BuildMesh(*SurfaceMesh, false, TVector4f{0.6f, 0.8f, 1.0f, 1.0f});

  if (buildDisplayLists) buildDisplayLists();

  PickCameraGoals(true, true);
  CameraMode = TCameraMode::Roaming;
  CameraSubject = 0;
  CameraEase = 350;

  // The water starts black and eases toward the goal the first tick chooses.
  WaterColour = TVector4f{0, 0, 0, 0};
  WaterColourGoal = TVector4f{0, 0, 0, 1};
  WaterColourTimer = 0;

  ParticleEmitCounter = 0;

  do {
    ShowSurface = RandInt(2) == 1;
    ShowFloor = RandInt(2) == 1;
  } while (!ShowSurface && !ShowFloor);
}
