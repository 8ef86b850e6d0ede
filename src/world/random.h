#pragma once
// The program's one random generator. Everything random in a run follows from one seed, and the
// same seed gives the same numbers on every platform and standard library: no std distributions.

#include <cstdint>
#include <vector>

// Seeds the generator; every later draw follows from this value alone.
void SeedRandom(std::uint64_t seed);

// A uniform integer in 0..n-1. RandInt(n) for n <= 0 gives 0.
std::int32_t RandInt(std::int32_t n);

// A uniform real in [0, 1). Defined below: thousands of hair points draw three each every tick,
// and a call into another file for each was a tenth of the world's time.
inline double RandExt();

// A scripted sequence of draws for tests. While installed, each draw is logged (its kind and, for
// RandInt, its n) and answered from `planned` in order; when the plan runs out the seeded
// generator answers. A planned value of the wrong kind is still used and sets `KindMismatch`.
struct TRandomDraw {
  bool IsInt = false;         // RandInt (true) or RandExt (false)
  std::int32_t Argument = 0;  // RandInt's argument, as called (log only)
  double Value = 0;           // the value answered
};

struct TRandomScript {
  std::vector<TRandomDraw> Planned;
  std::size_t NextPlanned = 0;  // the index of the next planned draw
  std::vector<TRandomDraw> Log;
  bool KindMismatch = false;

  TRandomScript& Int(std::int32_t v) { Planned.push_back({true, 0, double(v)}); return *this; }
  TRandomScript& Ext(double v) { Planned.push_back({false, 0, v}); return *this; }
};

// Installs a script (nullptr removes it). The script must outlive its installation.
void SetRandomScript(TRandomScript* script);

// The generator's state and the installed script, for the inline draw; nothing else touches them.
namespace random_internal {

extern std::uint64_t State[4];
extern TRandomScript* Script;

// xoshiro256**: fully defined by integer arithmetic, so every compiler gives the same stream.
inline std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

inline std::uint64_t Next() {
  const std::uint64_t result = Rotl(State[1] * 5, 7) * 9;
  const std::uint64_t t = State[1] << 17;
  State[2] ^= State[0];
  State[3] ^= State[1];
  State[1] ^= State[2];
  State[0] ^= State[3];
  State[2] ^= t;
  State[3] = Rotl(State[3], 45);
  return result;
}

inline double GeneratedExt() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

// RandExt while a script is installed.
double ScriptedExt();

}  // namespace random_internal

inline double RandExt() {
  if (random_internal::Script) return random_internal::ScriptedExt();
  return random_internal::GeneratedExt();
}
