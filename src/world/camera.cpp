/*
 * Moves the camera one step per tick towards an eye goal and a look-at goal, all kept in the
 * shared World. UpdateCamera() counts the timer down, lets the current mode set the goals, then
 * eases both points, so a new goal already counts in the same tick. Roaming draws random goals and
 * sometimes starts one of three watches; a watch follows its subject until chance or the subject's
 * loss calls EndWatch().
 */
#include "world/camera.h"

#include "world/caterpillar.h"
#include "world/jellyfish.h"
#include "world/random.h"
#include "world/world_instance.h"

namespace {

// Eye points spread over twice the box, out past the side walls.
TVector4f RandomEyePoint() {
  // Separate statements fix the order of the random draws, which function arguments would leave to
  // the compiler.
  const std::int32_t x = (RandInt(2 * World.WorldHalfX) - World.WorldHalfX) * 2;
  const std::int32_t y = (RandInt(2 * World.WorldHalfY) - World.WorldHalfY) * 2;
  const std::int32_t z = (RandInt(2 * World.WorldHalfZ) - World.WorldHalfZ) * 2;
  TVector4f v = MakeVector4(x, y, z);
  // Doubling can carry y out of the water: with a WorldHalfY of 100, a draw of 60 becomes 120 and
  // is cut back to 100.
  ClampToWaterY(v);
  return v;
}

// Look-at points stay within the middle half of the box.
TVector4f RandomLookAtPoint() {
  // Dividing by 2.0 rather than 2 keeps the halves of odd draws.
  const double x = (RandInt(2 * World.WorldHalfX) - World.WorldHalfX) / 2.0;
  const double y = (RandInt(2 * World.WorldHalfY) - World.WorldHalfY) / 2.0;
  const double z = (RandInt(2 * World.WorldHalfZ) - World.WorldHalfZ) / 2.0;
  TVector4f v = MakeVector4(x, y, z);
  ClampToWaterY(v);
  return v;
}

// Leaves the goals and CameraEase alone, so the camera glides on towards the last goals until
// roaming picks others.
void EndWatch() {
  World.CameraMode = TCameraMode::Roaming;
  World.CameraTimer = RandInt(600) + 300;
}

void Ease(TVector4f& v, const TVector4f& goal) {
  v.x = static_cast<float>(RunningAverage(World.CameraEase, v.x, goal.x));
  v.y = static_cast<float>(RunningAverage(World.CameraEase, v.y, goal.y));
  v.z = static_cast<float>(RunningAverage(World.CameraEase, v.z, goal.z));
}

TVector4f PointOf(double x, double y, double z) { return MakeVector4(x, y, z); }

void UpdateRoaming() {
  // The timer is tested first, so no random number is drawn while it runs. A pick restarts it,
  // which also keeps a watch from starting in the same tick.
  if (World.CameraTimer <= 0 && RandInt(1000) == 0) PickCameraGoals(false, true);
  World.CameraEase = 350;
  if (World.CameraTimer <= 0 && RandInt(600) == 0) {
    // The index chosen below is not checked here. The watch's own update tests it on the next tick
    // before using it, and goes back to roaming if it does not fit the list.
    const std::int32_t r = RandInt(3);
    const auto caterpillars = static_cast<std::int32_t>(World.CaterpillarList.size());
    const auto jellyfish = static_cast<std::int32_t>(World.JellyfishList.size());
    if (r == 0) {
      World.CameraMode = TCameraMode::HeadWatch;
      World.CameraSubject = RandInt(caterpillars);
    } else if (r == 1) {
      World.CameraMode = TCameraMode::TailRide;
      World.CameraSubject = RandInt(caterpillars);
    } else {
      World.CameraMode = TCameraMode::JellyfishWatch;
      World.CameraSubject = RandInt(jellyfish);
    }
    World.CameraTimer = RandInt(600) + 300;
  }
}

// The subject is named by index alone: when an earlier creature leaves, the camera moves on.
const TWaz* CaterpillarSubject() {
  const std::int32_t count = static_cast<std::int32_t>(World.CaterpillarList.size());
  if (World.CameraSubject < 0 || World.CameraSubject >= count) return nullptr;
  const TWaz* c = World.CaterpillarList[World.CameraSubject].get();
  // A dying caterpillar remains the subject while its counter is at most 98.
  return c->DyingCounter >= 99 ? nullptr : c;
}

void UpdateHeadWatch() {
  // Only the eye goal is redrawn, because the look-at goal is set to the head below.
  if (World.CameraTimer <= 0 && RandInt(500) == 0) PickCameraGoals(false, false);
  const bool byChance = RandInt(1000) == 0;
  const TWaz* c = byChance ? nullptr : CaterpillarSubject();
  if (!c) return EndWatch();
  World.CameraEase = 40;
  const TWazSegment& head = c->Segments.front();
  World.CameraLookAtGoal = PointOf(head.X, head.Y, head.Z);
}

void UpdateTailRide() {
  // Unlike in the other two watches, chance can end this one only after the timer has run out. No
  // random goals are picked, since both follow the caterpillar each tick.
  const bool byChance = World.CameraTimer <= 0 && RandInt(1000) == 0;
  const TWaz* c = byChance ? nullptr : CaterpillarSubject();
  if (!c) return EndWatch();
  World.CameraEase = 40;
  const TWazSegment& tail = c->Segments.back();
  const TWazSegment& head = c->Segments.front();
  World.CameraEyeGoal = PointOf(tail.X, tail.Y + tail.Radius, tail.Z);
  World.CameraLookAtGoal = PointOf(head.X, head.Y, head.Z);
}

void UpdateJellyfishWatch() {
  if (World.CameraTimer <= 0 && RandInt(1000) == 0) PickCameraGoals(false, false);
  const bool byChance = RandInt(1000) == 0;
  // The bounds tests must stay ahead of the list access. Eaten is tested too, because an eaten
  // jellyfish can still be in the list.
  const bool gone = World.CameraSubject < 0 ||
                    World.CameraSubject >= static_cast<std::int32_t>(World.JellyfishList.size()) ||
                    World.JellyfishList[World.CameraSubject]->Eaten;
  if (byChance || gone) return EndWatch();
  World.CameraEase = 40;
  const TRobak& j = *World.JellyfishList[World.CameraSubject];
  World.CameraLookAtGoal = PointOf(j.X, j.Y, j.Z);
}

}  // namespace

void ClampToWaterY(TVector4f& v) {
  if (v.y > World.WorldHalfY) v.y = static_cast<float>(World.WorldHalfY);
  if (v.y < -World.WorldHalfY) v.y = static_cast<float>(-World.WorldHalfY);
}

void PickCameraGoals(bool jump, bool newLookAt) {
  // A jump replaces the current eye and look-at, making a cut instead of a glide. The goals are
  // drawn separately, so the camera starts moving from the new place.
  if (jump) World.CameraEye = RandomEyePoint();
  World.CameraEyeGoal = RandomEyePoint();
  if (jump) World.CameraLookAt = RandomLookAtPoint();
  if (newLookAt) World.CameraLookAtGoal = RandomLookAtPoint();
  World.CameraTimer = RandInt(600) + 300;
}

void UpdateCamera() {
  // Counted down before the mode runs, so a timer of 1 already lets the mode act in this tick; it
  // stops at 0.
  if (World.CameraTimer > 0) --World.CameraTimer;
  switch (World.CameraMode) {
    case TCameraMode::Roaming: UpdateRoaming(); break;
    case TCameraMode::HeadWatch: UpdateHeadWatch(); break;
    case TCameraMode::TailRide: UpdateTailRide(); break;
    case TCameraMode::JellyfishWatch: UpdateJellyfishWatch(); break;
  }
  // Eased with the weight in force now: in the tick a watch ends it is still 40.
  Ease(World.CameraEye, World.CameraEyeGoal);
  Ease(World.CameraLookAt, World.CameraLookAtGoal);
}
