#include "world/world_tick.h"

#include "settings/settings.h"
#include "world/camera.h"
#include "world/random.h"
#include "world/water_colour.h"
#include "world/world_state.h"

void WorldTick() {
  CountUp(FrameCounter);
  UpdateCaterpillars();
  UpdateJellyfishes();
  if (Swiatla) UpdateLightShafts();
  UpdateParticles();

  // Now and then an ambient bubble rises from a random point of the floor. The draw order
  // (chance, x, z, size) is part of what makes a seed reproducible.
  if (RandInt(20) == 0) {
    const std::int32_t r1 = RandInt(2 * WorldHalfX);
    const std::int32_t r2 = RandInt(2 * WorldHalfX);
    const double u = RandExt();
    EmitParticle(BubbleColour, TParticleKind::Bubble, TTextureSlot::Babel, r1 - WorldHalfX,
                 -WorldHalfY, r2 - WorldHalfZ, 6 * u + 1);
  }

  UpdateCamera();
  UpdateWaterColour();
}
