/*
 * Serves cone shapes from a map keyed by size, with one overwritten slot for changing sizes, and
 * drops stale map entries by a frame count that BeginSpineFrame advances.
 */
#include "render/spine_cache.h"

#include <cstdint>

#include "render/render_state.h"

namespace {

constexpr double TipRadius = 0.2;
constexpr int Slices = 3;
constexpr int Stacks = 1;
// A shape unused this many frames belongs to a caterpillar that is gone or dying.
constexpr std::uint32_t ForgetAfterFrames = 120;

TQuadricShape Cylinder(double base, double length) {
  return CylinderGeometry(base, TipRadius, length, Slices, Stacks);
}

}  // namespace

const TQuadricShape& SpineShape(double base, double length, bool steady) {
  TSpineCache& cache = Renderer.SpineCache;
  if (!steady) {
    cache.Passing = Cylinder(base, length);
    return cache.Passing;
  }
  TCachedSpine& entry = cache.Spines[TSpineSize{base, length}];
  // Looking up a new size inserts an empty entry, so no vertices means not yet computed.
  if (entry.Shape.Vertices.empty()) entry.Shape = Cylinder(base, length);
  entry.LastFrame = cache.SpineFrame;
  return entry.Shape;
}

void BeginSpineFrame() {
  TSpineCache& cache = Renderer.SpineCache;
  ++cache.SpineFrame;
  if (cache.SpineFrame % ForgetAfterFrames != 0) return;
  for (auto it = cache.Spines.begin(); it != cache.Spines.end();) {
    // A size last used in frame 120 has age 120 in frame 240, so it stays until the sweep in frame
    // 360.
    if (cache.SpineFrame - it->second.LastFrame > ForgetAfterFrames) {
      it = cache.Spines.erase(it);
    } else {
      ++it;
    }
  }
}

int CachedSpineCount() { return static_cast<int>(Renderer.SpineCache.Spines.size()); }
