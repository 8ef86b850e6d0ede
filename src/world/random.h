#pragma once
// The program's one random generator. Everything random in a run follows from one seed, and the
// same seed gives the same numbers on every platform and standard library: no std distributions.

#include <cstdint>
#include <vector>

// Seeds the generator; every later draw follows from this value alone.
void SeedRandom(std::uint64_t seed);

// A uniform integer in 0..n-1. RandInt(n) for n <= 0 gives 0.
std::int32_t RandInt(std::int32_t n);

// A uniform real in [0, 1).
double RandExt();

// A scripted sequence of draws for tests. While installed, each draw is logged (its kind and, for
// RandInt, its n) and answered from `planned` in order; when the plan runs out the seeded
// generator answers. A planned value of the wrong kind is still used and sets `kindMismatch`.
struct RandomDraw {
  bool isInt = false;    // RandInt (true) or RandExt (false)
  std::int32_t n = 0;    // RandInt's argument, as called (log only)
  double value = 0;      // the value answered
};

struct RandomScript {
  std::vector<RandomDraw> planned;
  std::size_t next = 0;
  std::vector<RandomDraw> log;
  bool kindMismatch = false;

  RandomScript& Int(std::int32_t v) { planned.push_back({true, 0, double(v)}); return *this; }
  RandomScript& Ext(double v) { planned.push_back({false, 0, v}); return *this; }
};

// Installs a script (nullptr removes it). The script must outlive its installation.
void SetRandomScript(RandomScript* script);
