/*
 * Turns integer lattice points into repeatable hashes and builds smooth, tiling gradient noise
 * from them. PeriodicNoise blends the gradients hashed at a cell's four corners, and TilingFbm
 * sums octaves of it. Nothing keeps state between calls, so equal arguments give equal results.
 */
#include "noise.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint32_t Mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// C++ remainders keep the dividend's sign, so -1 with period 8 gives -1 and is raised to 7. The
// period must be positive.
int WrapIndex(int i, int period) {
  int r = i % period;
  return r < 0 ? r + period : r;
}

// Eight directions of equal length: enough for gradient noise once several layers are summed.
constexpr double Diagonal = 0.70710678118654752;
constexpr double Gradients[8][2] = {
    {1, 0}, {-1, 0}, {0, 1}, {0, -1},
    {Diagonal, Diagonal}, {-Diagonal, Diagonal}, {Diagonal, -Diagonal}, {-Diagonal, -Diagonal},
};

// Wrapping before hashing gives opposite edges of the tile the same gradients.
double Corner(int ix, int iy, double dx, double dy, int period, std::uint32_t seed) {
  const double* g = Gradients[HashLattice(WrapIndex(ix, period), WrapIndex(iy, period), seed) & 7];
  return g[0] * dx + g[1] * dy;
}

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without creases.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

std::uint32_t HashLattice(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  return Mix(static_cast<std::uint32_t>(x) * 0x9E3779B1U ^
             Mix(static_cast<std::uint32_t>(y) + seed * 0x85EBCA77U));
}

double PeriodicNoise(double x, double y, int period, std::uint32_t seed) {
  // Floor, not truncation, keeps dx in range below zero: x = -0.25 gives cell -1 and dx 0.75.
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const double dx = x - fx;
  const double dy = y - fy;
  const double n00 = Corner(ix, iy, dx, dy, period, seed);
  const double n10 = Corner(ix + 1, iy, dx - 1, dy, period, seed);
  const double n01 = Corner(ix, iy + 1, dx, dy - 1, period, seed);
  const double n11 = Corner(ix + 1, iy + 1, dx - 1, dy - 1, period, seed);
  const double sx = Fade(dx);
  const double sy = Fade(dy);
  const double bottom = n00 + (n10 - n00) * sx;
  const double top = n01 + (n11 - n01) * sx;
  // Gradient noise of this kind stays within about +-0.7; scale it to about +-1.
  return (bottom + (top - bottom) * sy) * 1.4;
}

double TilingFbm(double u, double v, int cells, int octaves, std::uint32_t seed) {
  double sum = 0;
  double weight = 1;
  double total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    // Cells serves as both scale and period, so each octave repeats once per tile.
    sum += weight * PeriodicNoise(u * cells, v * cells, cells, seed + 101U * octave);
    total += weight;
    weight *= 0.5;
    cells *= 2;
  }
  // Needs at least one octave, else this is 0/0.
  return sum / total * 1.6;  // the layers partly cancel; bring the sum back to about +-1
}

double SmoothStep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}
