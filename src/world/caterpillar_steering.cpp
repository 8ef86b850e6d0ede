// One tick of one caterpillar: what it wants, how its head steers, how the body follows, and how
// it ages, fades, swells and bursts.

#include <cmath>

#include "settings/settings.h"
#include "world/caterpillar.h"
#include "world/jellyfish.h"
#include "world/particles.h"
#include "world/random.h"
#include "world/world_state.h"

namespace {

// Advances one caterpillar by a tick, with UpdateCaterpillar as the entry point. Behaviour sets
// the mode and target, the body step moves the segments from head to tail, collisions may then
// push them apart, and ageing comes last. The head alone steers, by the target or by the partner
// or prey; each later segment copies part of the state of the one before it, so changes in place,
// angle and colour travel down the body. Mode guards the Partner and Prey pointers, and
// DyingCounter switches off behaviour once dying begins.
double Distance(double x1, double y1, double z1, double x2, double y2, double z2) {
  const double dx = x1 - x2, dy = y1 - y2, dz = z1 - z2;
  return SafeSqrt(dx * dx + dy * dy + dz * dz);
}

double HeadDistanceToTarget(const TWaz& c) {
  const TWazSegment& h = c.Segments[0];
  return Distance(h.X, h.Y, h.Z, c.TargetX, c.TargetY, c.TargetZ);
}

void EmitBurst(const TWaz& c, std::int32_t count, double sizeScale) {
  for (std::int32_t k = 0; k < count; ++k)
    EmitParticle(BubbleColour, TParticleKind::Burst, TTextureSlot::Babel, c.TargetX, c.TargetY,
                 c.TargetZ, RandExt() * sizeScale + 0.7);
}

void FollowPartner(TWaz& c) {
  const TWazSegment& ph = c.Partner->Segments[0];
  c.TargetX = ph.X;
  c.TargetY = ph.Y;
  c.TargetZ = ph.Z;
  // Within 30 of the partner's head every tick emits 2 to 21 particles, and has one chance in 50
  // of ending the pursuit.
  if (HeadDistanceToTarget(c) <= 30) {
    EmitBurst(c, RandInt(20) + 2, 14);
    if (RandInt(50) == 0) c.Mode = TCaterpillarMode::Roaming;  // the partner stays named, unread
  }
  c.EyeColour.w = static_cast<float>(RunningAverage(5, c.EyeColour.w, 1));
}

// Needs a non-null Prey, which ChooseIntention sets together with the Hunting mode. The target
// follows the prey's current position each tick, so a moving jellyfish is still tracked.
void HuntPrey(TWaz& c) {
  TRobak& prey = *c.Prey;
  c.TargetX = prey.X;
  c.TargetY = prey.Y;
  c.TargetZ = prey.Z;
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
  for (int axis = 0; axis < 3; ++axis) *pos[axis] += *vel[axis];
  for (int axis = 0; axis < 3; ++axis) {
    const double h = WorldHalf[axis];
    if (*pos[axis] > h) {
      *pos[axis] = h;
      *vel[axis] = -std::fabs(*vel[axis]);
    }
    if (*pos[axis] < -h) {
      *pos[axis] = -h;
      *vel[axis] = std::fabs(*vel[axis]);
    }
  }
  // The kick is at most 0.1 either way per axis, and the clamp below keeps the walk from building
  // up speed beyond 1 per axis.
  for (int axis = 0; axis < 3; ++axis) *vel[axis] += (RandExt() - 0.5) * 0.2;
  for (int axis = 0; axis < 3; ++axis) {
    if (*vel[axis] < -1) *vel[axis] = -1;
    if (*vel[axis] > 1) *vel[axis] = 1;
  }
}

void ChooseIntention(TWaz& c) {
  // On average one tick in 200 gets past this line, whatever the current mode, so a chase can be
  // dropped for another one.
  if (RandInt(200) != 0) return;
  const std::int32_t r = RandInt(10);
  // Values 0 to 7 of 0 to 9 mean hunting, eight cases in ten; the other two mean following. If no
  // jellyfish is within 300, the old mode stays.
  if (r <= 7) {
    if (JellyfishList.empty()) return;
    const TWazSegment& h = c.Segments[0];
    const std::int32_t k = NearestJellyfish(300, h.X, h.Y, h.Z);
    if (k >= 0) {
      c.Mode = TCaterpillarMode::Hunting;
      c.Prey = JellyfishList[k].get();
    }
  } else if (CaterpillarList.size() >= 2) {
    const auto count = static_cast<std::int32_t>(CaterpillarList.size());
    TWaz* partner = nullptr;
    do {
      partner = CaterpillarList[RandInt(count)].get();
    } while (partner == &c);
    c.Mode = TCaterpillarMode::Following;
    c.Partner = partner;
  }
}

void UpdateBehaviour(TWaz& c) {
  switch (c.Mode) {
    case TCaterpillarMode::Following: FollowPartner(c); break;
    case TCaterpillarMode::Hunting: HuntPrey(c); break;
    case TCaterpillarMode::Roaming:
      c.EyeColour.w = static_cast<float>(RunningAverage(20, c.EyeColour.w, 0.1));
      break;
  }
  if (c.Mode == TCaterpillarMode::Roaming) DriftTarget(c);
  ChooseIntention(c);
}

// A head outside the box is turned back on that axis; its position is not clamped.
void BounceVelocity(double pos, double& vel, std::int32_t half) {
  // Forcing the sign, rather than negating, keeps a head that is still outside on the next tick
  // from being turned outward again.
  if (pos > half) vel = -std::fabs(vel);
  if (pos < -half) vel = std::fabs(vel);
}

void PullToward(double pos, double target, double& vel) {
  if (pos > target) vel -= 0.05;
  if (pos < target) vel += 0.05;
}

// While following or hunting the head surges in pulses and turns toward its goal.
void ChaseWithHead(TWaz& c, TWazSegment& head) {
  double px, py, pz;
  // The goal is read afresh from the partner or prey, because behaviour may have chosen it this
  // very tick, while TargetX, TargetY and TargetZ still hold the old target.
  if (c.Mode == TCaterpillarMode::Following) {
    const TWazSegment& ph = c.Partner->Segments[0];
    px = ph.X, py = ph.Y, pz = ph.Z;
  } else {
    px = c.Prey->X, py = c.Prey->Y, pz = c.Prey->Z;
  }
  // The wave swings between 0 and 1, and a thicker head pulses more slowly: radius 8 divides the
  // frame counter by 10, giving a cycle of about 63 frames.
  const double wave = 0.5 * std::sin(FrameCounter / (head.Radius / 4 + 8)) + 0.5;
  const double d = Distance(head.X, head.Y, head.Z, px, py, pz);
  // The jaw eases toward 85 when close and toward 10 at middle distance; farther away it beats
  // with the surge, between 20 and 70.
  if (d < 35)
    c.JawAngle = RunningAverage(4, c.JawAngle, 85);
  else if (d < 80)
    c.JawAngle = RunningAverage(15, c.JawAngle, 10);
  else
    c.JawAngle = wave * 50 + 20;

  // The added 1 keeps the head moving at the bottom of each pulse.
  const double s = c.MaxSpeed * wave + 1;
  double h = HeadingDeg(head.VX, head.VZ);
  const double hT = HeadingDeg(px - head.X, pz - head.Z);
  double p = HeadingDeg(SafeSqrt(head.VX * head.VX + head.VZ * head.VZ), head.VY);
  const double dx = px - head.X, dz = pz - head.Z;
  const double pT = HeadingDeg(SafeSqrt(dx * dx + dz * dz), py - head.Y);
  TurnToward(h, hT, 1);
  TurnToward(p, pT, 5);
  // Heading 0 points along negative Z. For the pitch angle 90 is level, as its cosine is 0; the
  // horizontal part is not reduced by a climb or dive.
  head.VX = std::sin(h * DegToRad) * s;
  head.VZ = -std::cos(h * DegToRad) * s;
  head.VY = -std::cos(p * DegToRad) * s;
}

// A roaming head keeps a speed between MaxSpeed/6 and MaxSpeed once it moves.
void LimitRoamingSpeed(TWaz& c, TWazSegment& head, double speed) {
  c.JawAngle = RunningAverage(40, c.JawAngle, 40);
  double wanted = 0;
  // With MaxSpeed 3, a speed of 4 is scaled to 3 and one of 0.2 to 0.5, direction unchanged.
  // Requiring a speed above 0 avoids dividing by zero below.
  if (speed > 0 && speed > c.MaxSpeed)
    wanted = c.MaxSpeed;
  else if (speed > 0 && speed < c.MaxSpeed / 6)
    wanted = c.MaxSpeed / 6;
  else
    return;
  head.VX = head.VX / speed * wanted;
  head.VY = head.VY / speed * wanted;
  head.VZ = head.VZ / speed * wanted;
}

float DriftChannel(float colour) {
  double v = colour + (RandExt() - 0.5) * 0.06;
  if (v < 0) v = 0;
  if (v > 1) v = 1;
  return static_cast<float>(v);
}

float SpecularOf(float colour) {
  // Three times the colour, capped at 1, so any channel above a third gives a full highlight.
  double v = 3.0 * colour;
  if (v < 0) v = 0;
  if (v > 1) v = 1;
  return static_cast<float>(v);
}

// UpdateBody has already moved the head when this runs, so the velocity set here changes its
// position only on the next tick.
void SteerHead(TWaz& c, TWazSegment& head) {
  head.VX += (RandExt() - 0.5) * 0.05;
  head.VY += (RandExt() - 0.5) * 0.05;
  head.VZ += (RandExt() - 0.5) * 0.05;
  PullToward(head.X, c.TargetX, head.VX);
  PullToward(head.Y, c.TargetY, head.VY);
  PullToward(head.Z, c.TargetZ, head.VZ);

  // Orientation comes from the velocity before a chase replaces it: the drawn head lags a tick.
  AnglesBetween(MakeVector4(head.X, head.Y, head.Z),
                MakeVector4(head.X + head.VX, head.Y + head.VY, head.Z + head.VZ), head.Yaw,
                head.Pitch);
  const double speed = SafeSqrt(head.VX * head.VX + head.VY * head.VY + head.VZ * head.VZ);
  if (c.Mode != TCaterpillarMode::Roaming)
    ChaseWithHead(c, head);
  else
    LimitRoamingSpeed(c, head, speed);

  head.Colour.x = DriftChannel(head.Colour.x);
  head.Specular.x = SpecularOf(head.Colour.x);
  head.Colour.y = DriftChannel(head.Colour.y);
  head.Specular.y = SpecularOf(head.Colour.y);
  head.Colour.z = DriftChannel(head.Colour.z);
  head.Specular.z = SpecularOf(head.Colour.z);
}

// Angles are averaged on a shifted scale with no shortest-way handling, so a heading crossing
// 0/360 swings the trailing segments round the long way.
double TrailAngle(double own, double previous) {
  // Own angle 10 and previous 20 give 372.5, which WrapAngle brings back to 12.5; 350 and 10 give
  // 625, hence 265.
  return ((own + 360) * 3 + (previous + 360)) / 4;
}

void WrapAngle(double& a, bool down) {
  if (down) {
    if (a >= 360) a -= 360;
  } else if (a < 0) {
    a += 360;
  }
}

// An offset of 8 from the previous segment closes by 2 per tick. Colour.w is not blended, since
// UpdateBody and AgeAndDie control the fade of each segment directly.
void TrailSegment(TWazSegment& s, const TWazSegment& prev) {
  s.X = (3 * s.X + prev.X) / 4;
  s.Y = (3 * s.Y + prev.Y) / 4;
  s.Z = (3 * s.Z + prev.Z) / 4;
  s.Pitch = TrailAngle(s.Pitch, prev.Pitch);
  s.Yaw = TrailAngle(s.Yaw, prev.Yaw);
  WrapAngle(s.Pitch, true);
  WrapAngle(s.Yaw, true);
  WrapAngle(s.Pitch, false);
  WrapAngle(s.Yaw, false);
  s.Colour.x = static_cast<float>((10.0 * s.Colour.x + prev.Colour.x) / 11);
  s.Colour.y = static_cast<float>((10.0 * s.Colour.y + prev.Colour.y) / 11);
  s.Colour.z = static_cast<float>((10.0 * s.Colour.z + prev.Colour.z) / 11);
}

void UpdateBody(TWaz& c) {
  const std::size_t n = c.Segments.size();
  bool surging = false;  // only the head moves by itself, so its speed is fixed once it steered
  for (std::size_t i = 0; i < n; ++i) {
    TWazSegment& s = c.Segments[i];
    s.X += s.VX;
    s.Y += s.VY;
    s.Z += s.VZ;
    BounceVelocity(s.X, s.VX, WorldHalfX);
    BounceVelocity(s.Y, s.VY, WorldHalfY);
    BounceVelocity(s.Z, s.VZ, WorldHalfZ);

    if (i == 0) {
      SteerHead(c, s);
      // Must be set at the head, before the later segments read it in this same loop.
      surging = SafeSqrt(s.VX * s.VX + s.VY * s.VY + s.VZ * s.VZ) > 2.5;
    } else {
      TrailSegment(s, c.Segments[i - 1]);
    }

    // Fades a living caterpillar in toward full opacity. It must stop once dying starts, or it
    // would work against the fade in AgeAndDie.
    if (c.DyingCounter == 0 && s.Colour.w != 1.0f)
      s.Colour.w = static_cast<float>(RunningAverage(60, s.Colour.w, 1));

    // A surging caterpillar sheds bubbles along its whole body.
    if (surging && RandInt(50) == 0)
      EmitParticle(BubbleColour, TParticleKind::Bubble, TTextureSlot::Babel, s.X, s.Y, s.Z,
                   RandExt() * 3 + 0.7);
  }
}

void Burst(TWaz& c) {
  for (const TWazSegment& s : c.Segments)
    for (int k = 0; k < 4; ++k)  // plain bubbles in the segment's colour: they drift, not fly
      EmitParticle(s.Colour, TParticleKind::Bubble, TTextureSlot::Babel, s.X, s.Y, s.Z, s.Radius);
  // Only marks the caterpillar as finished; the object and its segments remain in place here.
  c.Finished = true;
}

void AgeAndDie(TWaz& c) {
  if (c.DyingCounter == 0) {
    if (c.LifeTicks > 0) --c.LifeTicks;
    // Once the guaranteed life is used up, death starts with one chance in 3000 per tick, so about
    // 3000 further ticks on average.
    if (c.LifeTicks <= 0 && RandInt(3000) == 0) {
      c.DyingCounter = 1;
      // Behaviour no longer runs while dying, so the mode is reset here; otherwise the head would
      // keep chasing through a Partner or Prey pointer.
      c.Mode = TCaterpillarMode::Roaming;
    }
  } else if (c.DyingCounter < 100) {
    // The counter climbs from 1 to 100 with a fade and swell at each step, and the burst comes on
    // the tick after it reaches 100.
    ++c.DyingCounter;
    for (TWazSegment& s : c.Segments) {
      s.Colour.w = static_cast<float>(RunningAverage(50, s.Colour.w, 0));
      s.Radius += RandExt() * 0.4;
    }
  } else {
    Burst(c);
  }
}

}  // namespace

void UpdateCaterpillar(TWaz& c) {
  if (c.DyingCounter == 0) UpdateBehaviour(c);
  UpdateBody(c);
  // Runs after the body has moved, so that overlaps are resolved on this tick's positions.
  if (Kolizje) CollideCaterpillars(c);
  AgeAndDie(c);
}
