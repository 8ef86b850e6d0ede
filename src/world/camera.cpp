#include "world/camera.h"

#include "world/random.h"
#include "world/world_state.h"

namespace {

// Eye points spread over twice the box, out past the side walls.
TVector4f RandomEyePoint() {
  const std::int32_t x = (RandInt(2 * WorldHalfX) - WorldHalfX) * 2;
  const std::int32_t y = (RandInt(2 * WorldHalfY) - WorldHalfY) * 2;
  const std::int32_t z = (RandInt(2 * WorldHalfZ) - WorldHalfZ) * 2;
  TVector4f v = MakeVector4(x, y, z);
  ClampToWaterY(v);
  return v;
}

// Look-at points stay within the middle half of the box.
TVector4f RandomLookAtPoint() {
  const double x = (RandInt(2 * WorldHalfX) - WorldHalfX) / 2.0;
  const double y = (RandInt(2 * WorldHalfY) - WorldHalfY) / 2.0;
  const double z = (RandInt(2 * WorldHalfZ) - WorldHalfZ) / 2.0;
  TVector4f v = MakeVector4(x, y, z);
  ClampToWaterY(v);
  return v;
}

void EndWatch() {
  CameraMode = TCameraMode::Roaming;
  CameraTimer = RandInt(600) + 300;
}

void Ease(TVector4f& v, const TVector4f& goal) {
  v.x = static_cast<float>(RunningAverage(CameraEase, v.x, goal.x));
  v.y = static_cast<float>(RunningAverage(CameraEase, v.y, goal.y));
  v.z = static_cast<float>(RunningAverage(CameraEase, v.z, goal.z));
}

TVector4f PointOf(double x, double y, double z) { return MakeVector4(x, y, z); }

void UpdateRoaming() {
  if (CameraTimer <= 0 && RandInt(1000) == 0) PickCameraGoals(false, true);
  CameraEase = 350;
  if (CameraTimer <= 0 && RandInt(600) == 0) {
    const std::int32_t r = RandInt(3);
    const auto caterpillars = static_cast<std::int32_t>(CaterpillarList.size());
    const auto jellyfish = static_cast<std::int32_t>(JellyfishList.size());
    if (r == 0) {
      CameraMode = TCameraMode::HeadWatch;
      CameraSubject = RandInt(caterpillars);
    } else if (r == 1) {
      CameraMode = TCameraMode::TailRide;
      CameraSubject = RandInt(caterpillars);
    } else {
      CameraMode = TCameraMode::JellyfishWatch;
      CameraSubject = RandInt(jellyfish);
    }
    CameraTimer = RandInt(600) + 300;
  }
}

// The subject is named by index alone: when an earlier creature leaves, the camera moves on.
const TWaz* CaterpillarSubject() {
  if (CameraSubject < 0 || CameraSubject >= static_cast<std::int32_t>(CaterpillarList.size()))
    return nullptr;
  const TWaz* c = CaterpillarList[CameraSubject].get();
  return c->DyingCounter >= 99 ? nullptr : c;
}

void UpdateHeadWatch() {
  if (CameraTimer <= 0 && RandInt(500) == 0) PickCameraGoals(false, false);
  const bool byChance = RandInt(1000) == 0;
  const TWaz* c = byChance ? nullptr : CaterpillarSubject();
  if (!c) return EndWatch();
  CameraEase = 40;
  const TWazSegment& head = c->Segments.front();
  CameraLookAtGoal = PointOf(head.X, head.Y, head.Z);
}

void UpdateTailRide() {
  const bool byChance = CameraTimer <= 0 && RandInt(1000) == 0;
  const TWaz* c = byChance ? nullptr : CaterpillarSubject();
  if (!c) return EndWatch();
  CameraEase = 40;
  const TWazSegment& tail = c->Segments.back();
  const TWazSegment& head = c->Segments.front();
  CameraEyeGoal = PointOf(tail.X, tail.Y + tail.Radius, tail.Z);
  CameraLookAtGoal = PointOf(head.X, head.Y, head.Z);
}

void UpdateJellyfishWatch() {
  if (CameraTimer <= 0 && RandInt(1000) == 0) PickCameraGoals(false, false);
  const bool byChance = RandInt(1000) == 0;
  const bool gone = CameraSubject < 0 ||
                    CameraSubject >= static_cast<std::int32_t>(JellyfishList.size()) ||
                    JellyfishList[CameraSubject]->Eaten;
  if (byChance || gone) return EndWatch();
  CameraEase = 40;
  const TRobak& j = *JellyfishList[CameraSubject];
  CameraLookAtGoal = PointOf(j.X, j.Y, j.Z);
}

}  // namespace

void ClampToWaterY(TVector4f& v) {
  if (v.y > WorldHalfY) v.y = static_cast<float>(WorldHalfY);
  if (v.y < -WorldHalfY) v.y = static_cast<float>(-WorldHalfY);
}

void PickCameraGoals(bool jump, bool newLookAt) {
  if (jump) CameraEye = RandomEyePoint();
  CameraEyeGoal = RandomEyePoint();
  if (jump) CameraLookAt = RandomLookAtPoint();
  if (newLookAt) CameraLookAtGoal = RandomLookAtPoint();
  CameraTimer = RandInt(600) + 300;
}

void UpdateCamera() {
  if (CameraTimer > 0) --CameraTimer;
  switch (CameraMode) {
    case TCameraMode::Roaming: UpdateRoaming(); break;
    case TCameraMode::HeadWatch: UpdateHeadWatch(); break;
    case TCameraMode::TailRide: UpdateTailRide(); break;
    case TCameraMode::JellyfishWatch: UpdateJellyfishWatch(); break;
  }
  // Eased with the weight in force now: in the tick a watch ends it is still 40.
  Ease(CameraEye, CameraEyeGoal);
  Ease(CameraLookAt, CameraLookAtGoal);
}
