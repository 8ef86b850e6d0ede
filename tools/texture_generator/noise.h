#pragma once
// Our own noise, built only on an integer hash, so a picture comes out byte for byte the same on
// every run. Every noise here repeats after a whole number of lattice cells, which is what makes
// the pictures tile without a seam.

#include <cstdint>

// A well-mixed 32-bit hash of one lattice point.
std::uint32_t HashLattice(std::int32_t x, std::int32_t y, std::uint32_t seed);

// Gradient noise at (x, y) in lattice units, on a lattice that repeats every `period` cells in
// both directions. Roughly -1..1, 0 on every lattice point.
double PeriodicNoise(double x, double y, int period, std::uint32_t seed);

// Fractal sum of PeriodicNoise over one tile: (u, v) in [0, 1) covers the tile, the first layer
// has `cells` lattice cells across it and each further layer twice as many at half the weight.
// Roughly -1..1; repeats exactly with period 1 in u and v.
double TilingFbm(double u, double v, int cells, int octaves, std::uint32_t seed);

// Smooth 0..1 step between edge0 and edge1 (edge0 > edge1 gives a falling step).
double SmoothStep(double edge0, double edge1, double x);
