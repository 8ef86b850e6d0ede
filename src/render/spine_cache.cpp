#include "render/spine_cache.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "render/render_state.h"

namespace {

constexpr double TipRadius = 0.2;
constexpr int Slices = 3;
constexpr int Stacks = 1;
// A list unused this many frames belongs to a caterpillar that is gone or dying.
constexpr std::uint32_t ForgetAfterFrames = 120;

struct TSpineSize {
  double Base, Length;
  bool operator==(const TSpineSize& o) const {
    // Bitwise, like the geometry: two sizes share a list only if gluCylinder gets equal input.
    return std::memcmp(this, &o, sizeof *this) == 0;
  }
};

struct TSpineSizeHash {
  std::size_t operator()(const TSpineSize& s) const {
    std::uint64_t a, b;
    std::memcpy(&a, &s.Base, sizeof a);
    std::memcpy(&b, &s.Length, sizeof b);
    return std::hash<std::uint64_t>{}(a ^ (b * 0x9E3779B97F4A7C15ull));
  }
};

struct TSpineList {
  GLuint List = 0;
  std::uint32_t LastFrame = 0;
};

std::unordered_map<TSpineSize, TSpineList, TSpineSizeHash> SpineLists;
std::uint32_t SpineFrame = 0;

void Cylinder(double base, double length) {
  gluCylinder(Quadric, base, TipRadius, length, Slices, Stacks);
}

}  // namespace

void DrawSpine(double base, double length, bool steady) {
  if (!steady) {
    Cylinder(base, length);
    return;
  }
  TSpineList& entry = SpineLists[TSpineSize{base, length}];
  if (entry.List == 0) {
    entry.List = glGenLists(1);
    glNewList(entry.List, GL_COMPILE);
    Cylinder(base, length);
    glEndList();
  }
  entry.LastFrame = SpineFrame;
  glCallList(entry.List);
}

void BeginSpineFrame() {
  ++SpineFrame;
  if (SpineFrame % ForgetAfterFrames != 0) return;
  for (auto it = SpineLists.begin(); it != SpineLists.end();) {
    if (SpineFrame - it->second.LastFrame > ForgetAfterFrames) {
      glDeleteLists(it->second.List, 1);
      it = SpineLists.erase(it);
    } else {
      ++it;
    }
  }
}

int CachedSpineCount() { return static_cast<int>(SpineLists.size()); }
