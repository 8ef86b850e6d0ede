/*
 * Gives each world test the same starting point and places creatures by hand. The random script,
 * the settings and the world are shared globals, so set-up resets them and tear-down drops the
 * script and the creatures. The builders append to the world's own lists and return references to
 * what they added.
 */
#include "world_test_support.h"

#include <string>

void WorldTest::SetUp() {
  SetRandomScript(nullptr);
  SetDefaultSettings();
  StartWorld(12345);
}

void WorldTest::TearDown() {
  SetRandomScript(nullptr);
  ClearCreatures();
}

void QuietWorldTest::SetUp() {
  WorldTest::SetUp();
  // Set after the base set-up, which would put the defaults back.
  CurrentSettings.MaxWezy = 0;
  CurrentSettings.MaxRobakow = 0;
}

void WorldTest::Tick(int ticks) {
  for (int i = 0; i < ticks; ++i) {
    WorldTick();
  }
}

TWaz& AddCaterpillar(double x, double y, double z, int segments, double radius) {
  auto c = std::make_unique<TWaz>();
  c->Segments.assign(segments, TWazSegment{});
  for (TWazSegment& s : c->Segments) {
    s.X = x, s.Y = y, s.Z = z;
    s.Radius = radius;
    s.Colour = TVector4f{0.2f, 0.2f, 0.2f, 1.0f};
  }
  World.CaterpillarList.push_back(std::move(c));
  // The list holds pointers, so later additions leave this reference valid.
  return *World.CaterpillarList.back();
}

TRobak& AddJellyfish(double x, double y, double z, TJellyfishKind kind) {
  auto j = std::make_unique<TRobak>();
  j->X = x, j->Y = y, j->Z = z;
  j->Kind = kind;
  if (kind == TJellyfishKind::Spindle) j->Hairs.clear();
  for (TWlos& h : j->Hairs)
    for (TWlosPoint& p : h.Points) p.X = x, p.Y = y, p.Z = z;
  World.JellyfishList.push_back(std::move(j));
  return *World.JellyfishList.back();
}

std::int32_t HalfExtent(int axis) {
  return axis == 0 ? World.WorldHalfX : axis == 1 ? World.WorldHalfY : World.WorldHalfZ;
}

std::string DrawLog(const TRandomScript& s, std::size_t from, std::size_t count) {
  std::string out;
  // Subtracting avoids from + count, which could wrap at the default SIZE_MAX.
  for (std::size_t i = from; i < s.Log.size() && i - from < count; ++i) {
    if (!out.empty()) out += ' ';
    out += s.Log[i].IsInt ? "I" + std::to_string(s.Log[i].Argument) : "E";
  }
  return out;
}
