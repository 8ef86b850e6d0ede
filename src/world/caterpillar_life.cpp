// A caterpillar's life and death: its guaranteed life runs down, then by chance it starts dying,
// fades and swells for a hundred ticks and bursts into bubbles. Its end as an object releases
// those that followed it.

#include "world/caterpillar.h"
#include "world/caterpillar_steps.h"
#include "world/particles.h"
#include "world/random.h"
#include "world/world_instance.h"

namespace {

void Burst(TWaz& c) {
  for (const TWazSegment& s : c.Segments)
    for (int k = 0; k < 4; ++k)  // plain bubbles in the segment's colour: they drift, not fly
      EmitParticle(s.Colour, TParticleKind::Bubble, s.X, s.Y, s.Z, s.Radius);
  c.Finished = true;
}

}  // namespace

void AgeAndDie(TWaz& c) {
  if (c.DyingCounter == 0) {
    if (c.LifeTicks > 0) --c.LifeTicks;
    if (c.LifeTicks <= 0 && RandInt(3000) == 0) {
      c.DyingCounter = 1;
      c.Mode = TCaterpillarMode::Roaming;
    }
  } else if (c.DyingCounter < 100) {
    ++c.DyingCounter;
    for (TWazSegment& s : c.Segments) {
      s.Colour.w = static_cast<float>(RunningAverage(50, s.Colour.w, 0));
      s.Radius += RandExt() * 0.4;
    }
  } else {
    Burst(c);
  }
}

TWaz::~TWaz() {
  for (auto& other : World.CaterpillarList) {
    if (other && other->Mode == TCaterpillarMode::Following && other->Partner == this) {
      other->Partner = nullptr;
      other->Mode = TCaterpillarMode::Roaming;
    }
  }
}
