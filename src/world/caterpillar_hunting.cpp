// Finding and eating jellyfish.

#include "world/caterpillar.h"
#include "world/jellyfish.h"
#include "world/world_state.h"

std::int32_t NearestJellyfish(std::int32_t range, double x, double y, double z) {
  std::int32_t best = -1;
  double bestDistance = range + 10.0;
  for (std::size_t k = 0; k < JellyfishList.size(); ++k) {
    const TRobak& j = *JellyfishList[k];
    if (j.Eaten) continue;
    const double dx = x - j.X, dy = y - j.Y, dz = z - j.Z;
    const double d = SafeSqrt(dx * dx + dy * dy + dz * dz);
    // Of equally near jellyfish the earlier one wins; one hunted by another may be chosen.
    if (d <= range && (best == -1 || d < bestDistance)) {
      best = static_cast<std::int32_t>(k);
      bestDistance = d;
    }
  }
  return best;
}

void EatJellyfish(TRobak& j) {
  for (auto& c : CaterpillarList) {
    if (c->Mode == TCaterpillarMode::Hunting && c->Prey == &j) {
      c->Prey = nullptr;
      c->Mode = TCaterpillarMode::Roaming;
    }
  }
  j.Eaten = true;
}
