#pragma once
// Shared set-up for the world tests: a fresh world for every test, and small builders for
// creatures placed exactly where a test needs them.

#include <gtest/gtest.h>

#include <cstdint>

#include "settings/settings.h"
#include "world/camera.h"
#include "world/caterpillar.h"
#include "world/jellyfish.h"
#include "world/light_shafts.h"
#include "world/particles.h"
#include "world/random.h"
#include "world/sea_floor_mesh.h"
#include "world/world.h"
#include "world/world_instance.h"

// Starts every test from the default settings and a freshly started world with a fixed seed.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `ticks` world ticks.
  static void Tick(int ticks = 1);
};

// A world that spawns nothing by itself, for tests that place their own creatures.
class QuietWorldTest : public WorldTest {
 protected:
  void SetUp() override;
};

// Installs a script for the lifetime of the object.
class TScopedScript {
 public:
  explicit TScopedScript(TRandomScript& s) { SetRandomScript(&s); }
  ~TScopedScript() { SetRandomScript(nullptr); }
};

// Appends a caterpillar of `segments` segments, every segment at (x, y, z) with the given radius,
// fully faded in, and returns it.
TWaz& AddCaterpillar(double x, double y, double z, int segments = 20, double radius = 5);

// Appends a jellyfish of the given kind at (x, y, z) and returns it.
TRobak& AddJellyfish(double x, double y, double z,
                     TJellyfishKind kind = TJellyfishKind::Spindle);

// The water box's half extent along axis 0 (x), 1 (y) or 2 (z), world units.
std::int32_t HalfExtent(int axis);

// The kinds and arguments of a script's logged draws, as text like "I360 E E I100".
std::string DrawLog(const TRandomScript& s, std::size_t from = 0, std::size_t count = SIZE_MAX);
