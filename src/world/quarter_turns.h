#pragma once
// Argument reduction for the world's sine and cosine: a finite x is written as a whole number of
// quarter turns (pi/2) plus a rest of at most about pi/4, the rest as two doubles so that a
// reduced value of any size keeps its full precision. Exact enough for every double: arguments
// near a multiple of pi/2 lose nothing, and a counter that has run for months still gets the
// right sine.

#include "world/exact_arithmetic.h"

struct TQuarterTurns {
  int Quadrant = 0;    // the number of quarter turns, modulo 4
  TDoubleDouble Rest;  // radians, |Rest| <= about pi/4
};

// x is finite.
TQuarterTurns ReduceQuarterTurns(double x);
