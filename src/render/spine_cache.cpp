/*
 * Keeps spine shapes keyed by the exact bits of their base and length. SpineShape stamps each kept
 * shape with the current frame number, and BeginSpineFrame advances that number and periodically
 * drops shapes with old stamps.
 */
#include "render/spine_cache.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace {

constexpr double TipRadius = 0.2;
constexpr int Slices = 3;
constexpr int Stacks = 1;
// A shape unused this many frames belongs to a caterpillar that is gone or dying.
constexpr std::uint32_t ForgetAfterFrames = 120;

struct TSpineSize {
  double Base, Length;
  bool operator==(const TSpineSize& o) const {
    // Bitwise, like the geometry: two sizes share a shape only if they are the same input.
    return std::memcmp(this, &o, sizeof *this) == 0;
  }
};

struct TSpineSizeHash {
  std::size_t operator()(const TSpineSize& s) const {
    std::uint64_t a, b;
    std::memcpy(&a, &s.Base, sizeof a);
    std::memcpy(&b, &s.Length, sizeof b);
    // Without the multiplier, every size whose Base equals its Length would XOR to 0 and collide.
    return std::hash<std::uint64_t>{}(a ^ (b * 0x9E3779B97F4A7C15ull));
  }
};

struct TCachedSpine {
  TQuadricShape Shape;
  std::uint32_t LastFrame = 0;
};

std::unordered_map<TSpineSize, TCachedSpine, TSpineSizeHash> Spines;
std::uint32_t SpineFrame = 0;

TQuadricShape Cylinder(double base, double length) {
  return CylinderGeometry(base, TipRadius, length, Slices, Stacks);
}

}  // namespace

const TQuadricShape& SpineShape(double base, double length, bool steady) {
  if (!steady) {
    // One shared buffer: the next unsteady call overwrites the shape returned here.
    static TQuadricShape passing;
    passing = Cylinder(base, length);
    return passing;
  }
  TCachedSpine& entry = Spines[TSpineSize{base, length}];
  if (entry.Shape.Vertices.empty()) entry.Shape = Cylinder(base, length);
  entry.LastFrame = SpineFrame;
  return entry.Shape;
}

void BeginSpineFrame() {
  ++SpineFrame;
  // Sweeps only every 120th frame, so a shape can outlive the limit: last used in frame 120, it
  // has age 120 at frame 240 and stays, then goes at 360.
  if (SpineFrame % ForgetAfterFrames != 0) return;
  for (auto it = Spines.begin(); it != Spines.end();) {
    if (SpineFrame - it->second.LastFrame > ForgetAfterFrames) {
      it = Spines.erase(it);
    } else {
      ++it;
    }
  }
}

int CachedSpineCount() { return static_cast<int>(Spines.size()); }
