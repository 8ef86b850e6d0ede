// What a caterpillar wants: roaming after a drifting target, following a partner, hunting and
// eating a jellyfish, and now and then choosing a new intention.

#include <cmath>

#include "world/caterpillar.h"
#include "world/caterpillar_steps.h"
#include "world/jellyfish.h"
#include "world/particles.h"
#include "world/random.h"
#include "world/world_instance.h"

namespace {

// Runs a small state machine for each caterpillar, in which Mode decides whether Partner or Prey
// is read. UpdateBehaviour first lets the current mode move the target point, then gives
// ChooseIntention a rare chance to replace the mode, so a new choice moves the target only from
// the next tick. Partner and Prey are borrowed pointers into the World lists, valid only while
// their mode holds. EatJellyfish therefore sends the hunters of a jellyfish back to roaming before
// it flags the jellyfish as eaten.
double HeadDistanceToTarget(const TWaz& c) {
  const TWazSegment& h = c.Segments[0];
  return Distance(h.X, h.Y, h.Z, c.TargetX, c.TargetY, c.TargetZ);
}

void EmitBurst(const TWaz& c, std::int32_t count, double sizeScale) {
  for (std::int32_t k = 0; k < count; ++k)
    EmitParticle(BubbleColour, TParticleKind::Burst, c.TargetX, c.TargetY,
                 c.TargetZ, RandExt() * sizeScale + 0.7);
}

void FollowPartner(TWaz& c) {
  const TWazSegment& ph = c.Partner->Segments[0];
  c.TargetX = ph.X;
  c.TargetY = ph.Y;
  c.TargetZ = ph.Z;
  if (HeadDistanceToTarget(c) <= 30) {
    EmitBurst(c, RandInt(20) + 2, 14);
    if (RandInt(50) == 0) c.Mode = TCaterpillarMode::Roaming;  // the partner stays named, unread
  }
  c.EyeColour.w = static_cast<float>(RunningAverage(5, c.EyeColour.w, 1));
}

void HuntPrey(TWaz& c) {
  TRobak& prey = *c.Prey;
  c.TargetX = prey.X;
  c.TargetY = prey.Y;
  c.TargetZ = prey.Z;
  // The target was just set to the prey, so this is the head's distance to the prey itself.
  if (HeadDistanceToTarget(c) <= 20) {
    EmitBurst(c, RandInt(40) + 31, 8);
    EatJellyfish(prey);
    c.Mode = TCaterpillarMode::Roaming;
  }
  c.EyeColour.w = static_cast<float>(RunningAverage(5, c.EyeColour.w, 1));
}

// The roaming target drifts on a bounded random walk inside the box.
void DriftTarget(TWaz& c) {
  double* pos[3] = {&c.TargetX, &c.TargetY, &c.TargetZ};
  double* vel[3] = {&c.TargetVX, &c.TargetVY, &c.TargetVZ};
  const std::int32_t half[3] = {World.WorldHalfX, World.WorldHalfY, World.WorldHalfZ};
  for (int axis = 0; axis < 3; ++axis) *pos[axis] += *vel[axis];
  for (int axis = 0; axis < 3; ++axis) {
    const double h = half[axis];
    // Clamping and then forcing the sign makes the target leave the wall: with h = 100, a position
    // of 99.8 moving at 0.5 becomes 100 with velocity -0.5.
    if (*pos[axis] > h) {
      *pos[axis] = h;
      *vel[axis] = -std::fabs(*vel[axis]);
    }
    if (*pos[axis] < -h) {
      *pos[axis] = -h;
      *vel[axis] = std::fabs(*vel[axis]);
    }
  }
  for (int axis = 0; axis < 3; ++axis) *vel[axis] += (RandExt() - 0.5) * 0.2;
  for (int axis = 0; axis < 3; ++axis) {
    if (*vel[axis] < -1) *vel[axis] = -1;
    if (*vel[axis] > 1) *vel[axis] = 1;
  }
}

void ChooseIntention(TWaz& c) {
  if (RandInt(200) != 0) return;
  const std::int32_t r = RandInt(10);
  if (r <= 7) {
    if (World.JellyfishList.empty()) return;
    const TWazSegment& h = c.Segments[0];
    const std::int32_t k = NearestJellyfish(300, h.X, h.Y, h.Z);
    if (k >= 0) {
      c.Mode = TCaterpillarMode::Hunting;
      c.Prey = World.JellyfishList[k].get();
    }
  } else if (World.CaterpillarList.size() >= 2) {
    const auto count = static_cast<std::int32_t>(World.CaterpillarList.size());
    TWaz* partner = nullptr;
    // Draws again until the partner is another caterpillar; with fewer than two in the list this
    // would never end, hence the size check above.
    do {
      partner = World.CaterpillarList[RandInt(count)].get();
    } while (partner == &c);
    c.Mode = TCaterpillarMode::Following;
    c.Partner = partner;
  }
}

}  // namespace

void UpdateBehaviour(TWaz& c) {
  switch (c.Mode) {
    case TCaterpillarMode::Following: FollowPartner(c); break;
    case TCaterpillarMode::Hunting: HuntPrey(c); break;
    case TCaterpillarMode::Roaming:
      c.EyeColour.w = static_cast<float>(RunningAverage(20, c.EyeColour.w, 0.1));
      break;
  }
  // Mode is read again because the switch may just have ended a chase, in which case the target
  // starts drifting in the same tick.
  if (c.Mode == TCaterpillarMode::Roaming) DriftTarget(c);
  ChooseIntention(c);
}

std::int32_t NearestJellyfish(std::int32_t range, double x, double y, double z) {
  std::int32_t best = -1;
  // The starting value lies beyond the range, and the range itself is inclusive: at 300, a
  // jellyfish exactly 300 away still counts. With none in range the result stays -1.
  double bestDistance = range + 10.0;
  for (std::size_t k = 0; k < World.JellyfishList.size(); ++k) {
    const TRobak& j = *World.JellyfishList[k];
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
  // Several caterpillars may hunt the same jellyfish, so each of them is released, not just the
  // one that reached it.
  for (auto& c : World.CaterpillarList) {
    if (c->Mode == TCaterpillarMode::Hunting && c->Prey == &j) {
      c->Prey = nullptr;
      c->Mode = TCaterpillarMode::Roaming;
    }
  }
  j.Eaten = true;
}
