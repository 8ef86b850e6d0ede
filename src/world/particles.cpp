#include "world/particles.h"

#include "settings/settings.h"
#include "world/random.h"
#include "world/world_instance.h"

void EmitParticle(const TVector4f& colour, TParticleKind kind, double x, double y, double z,
                  double size) {
  // One request in 11 - N makes a particle. Loading the settings keeps N within 0..10.
  const std::int32_t n = CurrentSettings.DymCoKtory;
  if (n == 0) return;
  ++World.ParticleEmitCounter;
  if (World.ParticleEmitCounter % (11 - n) != 0) return;
  World.ParticleEmitCounter = 0;

  TParticle p;
  p.Size = (RandExt() * 0.6 + 0.4) * size;
  p.X = x + (RandExt() - 0.5) * 0.1 * size;
  p.Y = y + (RandExt() - 0.5) * 0.1 * size;
  p.Z = z + (RandExt() - 0.5) * 0.1 * size;
  p.VX = (RandExt() * 2 - 1) * 0.1;
  p.VY = (RandExt() * 2 - 1) * 0.1;
  p.VZ = (RandExt() * 2 - 1) * 0.1;
  if (kind == TParticleKind::Burst) {  // bigger bubbles fly apart faster
    p.VX *= size;
    p.VY *= size;
    p.VZ *= size;
  }
  p.Motion = RisingMotion;
  p.Life = 0.43 - RandExt() * 0.11;
  p.Angle = RandExt() * 360;
  p.Colour = colour;
  p.Colour.w = static_cast<float>(p.Life);
  World.ParticleList.push_back(p);
}

bool MoveParticle(TParticle& p) {
  p.X += p.VX;
  p.Y += p.VY;
  p.Z += p.VZ;
  if (p.VY < 2) p.VY += 0.01;
  p.VX *= 0.98;
  p.VZ *= 0.98;
  p.VX += (RandExt() - 0.5) * 0.1;
  p.VZ += (RandExt() - 0.5) * 0.1;
  p.Angle += 1;
  const bool survives = p.Y <= World.WorldHalfY;
  p.Colour.w = static_cast<float>(p.Life);
  return survives;
}

void UpdateParticles() {
  // Moving a particle touches nothing but that particle, so compacting the survivors in one
  // sweep gives exactly the walk-and-delete-in-place result (same order, same draws) without
  // shifting the tail of the list once per removed bubble.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < World.ParticleList.size(); ++i) {
    if (MoveParticle(World.ParticleList[i])) {
      if (kept != i) World.ParticleList[kept] = World.ParticleList[i];
      ++kept;
    }
  }
  World.ParticleList.resize(kept);
}
