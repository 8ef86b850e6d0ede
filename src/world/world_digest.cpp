/*
 * Folds the world's state into one 64-bit hash and prints such a hash as text. WorldDigest creates
 * a single hasher and passes it by reference through a helper for each kind of object, so every
 * value is mixed into the same running state. The result therefore depends on the order of the
 * calls as well as on the values. Reordering, adding or dropping a field changes the digest of an
 * unchanged world.
 */
#include "world/world_digest.h"

#include <bit>
#include <cstdio>

#include "world/camera.h"
#include "world/caterpillar.h"
#include "world/jellyfish.h"
#include "world/light_shafts.h"
#include "world/particles.h"
#include "world/sea_floor_mesh.h"

namespace {

// The overload chosen by a field's type sets how many bytes it adds, so changing a field from
// float to double alters the digest even where the value is equal.
class TFnv1a {
 public:
  void Bytes(std::uint64_t v, int count) {
    for (int i = 0; i < count; ++i) {  // least significant byte first, whatever the machine
      // With count 4, 0x01020304 goes in as 04, 03, 02, 01.
      Hash ^= (v >> (8 * i)) & 0xFF;
      Hash *= 0x100000001B3ull;
    }
  }
  // Bit patterns are stricter than ==: 0.0 and -0.0 compare equal but hash differently.
  void Add(double v) { Bytes(std::bit_cast<std::uint64_t>(v), 8); }
  void Add(float v) { Bytes(std::bit_cast<std::uint32_t>(v), 4); }
  void Add(std::int32_t v) { Bytes(static_cast<std::uint32_t>(v), 4); }
  void Add(std::uint8_t v) { Bytes(v, 1); }
  void Add(bool v) { Bytes(v ? 1 : 0, 1); }
  // Widened to 64 bits first, so a count takes eight bytes even where size_t has four.
  void Add(std::size_t v) { Bytes(v, 8); }
  void Add(const TVector4f& v) { Add(v.x), Add(v.y), Add(v.z), Add(v.w); }
  std::uint64_t Value() const { return Hash; }

 private:
  std::uint64_t Hash = 0xCBF29CE484222325ull;
};

// Finds the item by address and gives -1 when the list does not hold it.
template <typename List, typename T>
std::int32_t IndexIn(const List& list, const T* item) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == item) return static_cast<std::int32_t>(i);
  return -1;
}

void AddSegment(TFnv1a& h, const TWazSegment& s) {
  h.Add(s.X), h.Add(s.Y), h.Add(s.Z);
  h.Add(s.VX), h.Add(s.VY), h.Add(s.VZ);
  h.Add(s.Radius), h.Add(s.Pitch), h.Add(s.Yaw);
  h.Add(s.Colour), h.Add(s.Specular);
  h.Add(s.SpineCount), h.Add(s.SpineWidth), h.Add(s.SpineLength);
}

void AddCaterpillar(TFnv1a& h, const TWorld& world, const TWaz& c) {
  // The count goes in ahead of the elements, so the boundary between one variable-length list and
  // what follows it is part of the hash.
  h.Add(c.Segments.size());
  for (const TWazSegment& s : c.Segments) AddSegment(h, s);
  h.Add(c.TargetX), h.Add(c.TargetY), h.Add(c.TargetZ);
  h.Add(c.TargetVX), h.Add(c.TargetVY), h.Add(c.TargetVZ);
  h.Add(c.MaxSpeed);
  // The enumerator's number is what gets hashed, so renumbering the modes changes digests.
  h.Add(static_cast<std::uint8_t>(c.Mode));
  // A partner or prey left named after the chase ended may since have been freed.
  h.Add(c.Mode == TCaterpillarMode::Following ? IndexIn(world.CaterpillarList, c.Partner) : -1);
  // Four bytes either way: index 2 adds 02 00 00 00, and no prey adds FF FF FF FF.
  h.Add(c.Mode == TCaterpillarMode::Hunting ? IndexIn(world.JellyfishList, c.Prey) : -1);
  h.Add(c.EyeColour), h.Add(c.JawAngle);
  h.Add(c.LifeTicks), h.Add(c.DyingCounter), h.Add(c.Finished);
}

void AddJellyfish(TFnv1a& h, const TRobak& j) {
  h.Add(j.X), h.Add(j.Y), h.Add(j.Z);
  h.Add(j.VX), h.Add(j.VY), h.Add(j.VZ);
  h.Add(j.Pitch), h.Add(j.Yaw), h.Add(j.Size);
  h.Add(j.Colour);
  h.Add(static_cast<std::uint8_t>(j.Kind));
  h.Add(j.Pulse);
  h.Add(j.Hairs.size());
  for (const TWlos& hair : j.Hairs) {
    h.Add(hair.Points.size());
    for (const TWlosPoint& p : hair.Points) h.Add(p.X), h.Add(p.Y), h.Add(p.Z), h.Add(p.Link);
  }
  h.Add(j.Eaten);
}

void AddParticle(TFnv1a& h, const TParticle& p) {
  h.Add(p.X), h.Add(p.Y), h.Add(p.Z);
  h.Add(p.VX), h.Add(p.VY), h.Add(p.VZ);
  h.Add(p.Size), h.Add(p.Life), h.Add(p.Motion), h.Add(p.Angle);
  // Particles once named the picture they are drawn with, always the bubble's (5); the byte stays
  // so that every digest recorded since means the same world.
  h.Add(std::uint8_t{5});
  h.Add(p.Colour);
}

void AddLightShaft(TFnv1a& h, const TLightShaft& s) {
  h.Add(s.Position), h.Add(s.Direction), h.Add(s.Colour), h.Add(s.BaseColour);
  h.Add(s.ConeRadius), h.Add(s.Length), h.Add(s.Cutoff);
  h.Add(s.Spin), h.Add(s.SpinSpeed), h.Add(s.Fade);
  h.Add(static_cast<std::uint8_t>(s.State));
}

void AddMesh(TFnv1a& h, const TMesh* mesh) {
  // A missing mesh adds just this one 0 byte.
  h.Add(mesh != nullptr);
  if (!mesh) return;
  h.Add(mesh->Step), h.Add(mesh->OriginX), h.Add(mesh->OriginY), h.Add(mesh->OriginZ);
  // Going field by field keeps struct padding, whose bytes are unspecified, out of the hash. Each
  // cell adds 8 + 16 + 16 = 40 bytes, so the 50 x 50 grid adds 100,000.
  for (const auto& row : mesh->Cells)
    for (const TMeshCell& cell : row) h.Add(cell.Height), h.Add(cell.Colour), h.Add(cell.Normal);
  h.Add(mesh->IsFloor);
}

}  // namespace

std::uint64_t WorldDigest(const TWorld& world) {
  TFnv1a h;
  h.Add(world.FrameCounter);
  h.Add(world.WorldHalfX), h.Add(world.WorldHalfY), h.Add(world.WorldHalfZ);

  h.Add(world.CaterpillarList.size());
  for (const auto& c : world.CaterpillarList) AddCaterpillar(h, world, *c);
  h.Add(world.JellyfishList.size());
  for (const auto& j : world.JellyfishList) AddJellyfish(h, *j);
  h.Add(world.ParticleList.size());
  for (const TParticle& p : world.ParticleList) AddParticle(h, p);
  h.Add(world.ParticleEmitCounter);
  h.Add(world.LightShafts.size());
  for (const TLightShaft& s : world.LightShafts) AddLightShaft(h, s);

  AddMesh(h, world.FloorMesh.get());
  AddMesh(h, world.SurfaceMesh.get());
  h.Add(world.ShowSurface), h.Add(world.ShowFloor);

  h.Add(world.CameraEye), h.Add(world.CameraEyeGoal);
  h.Add(world.CameraLookAt), h.Add(world.CameraLookAtGoal);
  h.Add(static_cast<std::uint8_t>(world.CameraMode));
  h.Add(world.CameraSubject), h.Add(world.CameraEase), h.Add(world.CameraTimer);

  h.Add(world.WaterColour), h.Add(world.WaterColourGoal), h.Add(world.WaterColourTimer);
  return h.Value();
}

std::string DigestText(std::uint64_t digest) {
  // Sixteen digits and the terminating zero; 255 becomes 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
  return text;
}
