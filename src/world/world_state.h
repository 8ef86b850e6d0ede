#pragma once
// The world's shared state: the creature lists, the water box, the light shafts, the meshes and
// the camera and water-colour variables, and the start-up that creates them.

#include <cstdint>
#include <memory>
#include <vector>

#include "world/camera.h"
#include "world/caterpillar.h"
#include "world/jellyfish.h"
#include "world/light_shafts.h"
#include "world/particles.h"
#include "world/sea_floor_mesh.h"
#include "world/vector_math.h"

// A creature list owns its creatures. When the list itself ends (at program exit) it empties
// last first, each entry leaving the list before it is destroyed, as ClearCreatures does: a
// caterpillar's destructor walks the list to release its followers, and must find no freed one.
template <typename T>
class TCreatureList : public std::vector<std::unique_ptr<T>> {
 public:
  TCreatureList() = default;
  TCreatureList(const TCreatureList&) = delete;
  TCreatureList& operator=(const TCreatureList&) = delete;
  ~TCreatureList() {
    while (!this->empty()) {
      std::unique_ptr<T> doomed = std::move(this->back());
      this->pop_back();
    }
  }
};

using TCaterpillarList = TCreatureList<TWaz>;
using TJellyfishList = TCreatureList<TRobak>;

extern TCaterpillarList CaterpillarList;
extern TJellyfishList JellyfishList;
extern std::vector<TParticle> ParticleList;  // in order of emission
extern std::int32_t ParticleEmitCounter;     // requests since the last particle made

// Half extents of the water box in world units, centred on the origin, y up: 400, 150..349, 400.
// Also usable as WorldHalf[axis].
extern std::int32_t WorldHalf[3];
extern std::int32_t& WorldHalfX;
extern std::int32_t& WorldHalfY;
extern std::int32_t& WorldHalfZ;

extern std::int32_t FrameCounter;  // ticks since start; 60 ticks are one second
extern TSwiatla LightShafts;       // always seven entries after start-up

extern std::unique_ptr<TMesh> FloorMesh;
extern std::unique_ptr<TMesh> SurfaceMesh;
extern bool ShowSurface;
extern bool ShowFloor;

extern TVector4f CameraEye, CameraEyeGoal, CameraLookAt, CameraLookAtGoal;  // world units
extern TCameraMode CameraMode;
extern std::int32_t CameraSubject;  // index into the list the mode watches
extern std::int32_t CameraEase;     // n of (n*old + goal)/(n + 1): 350 roaming, 40 watching
extern std::int32_t CameraTimer;    // ticks before new goals or a change of mode

extern TVector4f WaterColour;       // ambient light, fog colour, clear colour
extern TVector4f WaterColourGoal;   // the colour the water eases toward, 1/51 of the way a tick
extern std::int32_t WaterColourTimer;  // ticks before a new goal is chosen

// Starts the world, drawing its random numbers in a fixed order, and sets every variable above
// to its start value. The renderer compiles its display lists between the meshes and the camera
// through `buildDisplayLists` (may be null). The generator is seeded by the caller.
void InitWorld(void (*buildDisplayLists)() = nullptr);

// Removes every creature and particle, last first, so each destructor sees a consistent list.
void ClearCreatures();

// Deletes list entry i in place: the entry leaves the list before it is destroyed.
void DeleteCaterpillar(std::size_t i);
void DeleteJellyfish(std::size_t i);
