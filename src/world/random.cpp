#include "world/random.h"

namespace random_internal {

// xoshiro256** seeded through splitmix64: fast, small state, and fully defined by integer
// arithmetic, so every compiler gives the same stream.
std::uint64_t State[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                          0x2545F4914F6CDD1Dull};
TRandomScript* Script = nullptr;

}  // namespace random_internal

namespace {

using random_internal::Next;
using random_internal::Script;
using random_internal::State;

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::int32_t GeneratedInt(std::int32_t n) {
  if (n <= 0) return 0;
  // Multiply-shift of a 32-bit draw: uniform enough for a screensaver and branch-free.
  const std::uint64_t r = Next() >> 32;
  return static_cast<std::int32_t>((r * static_cast<std::uint64_t>(n)) >> 32);
}

}  // namespace

void SeedRandom(std::uint64_t seed) {
  std::uint64_t x = seed;
  for (auto& s : State) s = SplitMix(x);
}

void SetRandomScript(TRandomScript* script) { Script = script; }

std::int32_t RandInt(std::int32_t n) {
  if (!Script) return GeneratedInt(n);
  TRandomDraw d{true, n, 0};
  if (Script->NextPlanned < Script->Planned.size()) {
    const TRandomDraw& p = Script->Planned[Script->NextPlanned++];
    if (!p.IsInt) Script->KindMismatch = true;
    d.Value = p.Value;
  } else {
    d.Value = GeneratedInt(n);
  }
  Script->Log.push_back(d);
  return static_cast<std::int32_t>(d.Value);
}

double random_internal::ScriptedExt() {
  TRandomDraw d{false, 0, 0};
  if (Script->NextPlanned < Script->Planned.size()) {
    const TRandomDraw& p = Script->Planned[Script->NextPlanned++];
    if (p.IsInt) Script->KindMismatch = true;
    d.Value = p.Value;
  } else {
    d.Value = random_internal::GeneratedExt();
  }
  Script->Log.push_back(d);
  return d.Value;
}
