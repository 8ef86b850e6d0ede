#pragma once
// Everything the world is at one moment, as one value: the creature lists, the water box, the
// light shafts, the meshes, the camera and the water colour. The world's own code changes it;
// everything else receives it as `const` (world/world.h).
//
// The creature, shaft and mesh types are only declared here, so that the files that make them
// move can include this one without a loop; whoever reads a member includes its type's header.

#include <cstdint>
#include <memory>
#include <vector>

#include "world/creature_list.h"
#include "world/vector_math.h"

class TWaz;
class TRobak;
struct TParticle;
struct TLightShaft;
struct TMesh;
enum class TCameraMode : std::uint8_t;

using TCaterpillarList = TCreatureList<TWaz>;
using TJellyfishList = TCreatureList<TRobak>;

struct TWorld {
  // The lists come first so that they end last: a caterpillar's destructor still reads its list.
  TCaterpillarList CaterpillarList;
  TJellyfishList JellyfishList;
  std::vector<TParticle> ParticleList;  // in order of emission
  std::int32_t ParticleEmitCounter = 0;  // requests since the last particle made

  // Half extents of the water box in world units, centred on the origin, y up: 400, 150..349,
  // 400.
  std::int32_t WorldHalfX = 400;
  std::int32_t WorldHalfY = 150;
  std::int32_t WorldHalfZ = 400;

  std::int32_t FrameCounter = 0;  // ticks since start; 60 ticks are one second
  std::vector<TLightShaft> LightShafts;  // always seven entries after start-up

  std::unique_ptr<TMesh> FloorMesh;
  std::unique_ptr<TMesh> SurfaceMesh;
  bool ShowSurface = false;
  bool ShowFloor = false;

  TVector4f CameraEye, CameraEyeGoal, CameraLookAt, CameraLookAtGoal;  // world units
  TCameraMode CameraMode{};           // Roaming
  std::int32_t CameraSubject = 0;     // index into the list the mode watches
  std::int32_t CameraEase = 0;        // n of (n*old + goal)/(n + 1): 350 roaming, 40 watching
  std::int32_t CameraTimer = 0;       // ticks before new goals or a change of mode

  TVector4f WaterColour;              // ambient light, fog colour, clear colour
  TVector4f WaterColourGoal;          // the colour the water eases toward, 1/51 of the way a tick
  std::int32_t WaterColourTimer = 0;  // ticks before a new goal is chosen

  // Defined where every member's type is complete.
  TWorld();
  ~TWorld();
  TWorld(const TWorld&) = delete;
  TWorld& operator=(const TWorld&) = delete;
};
