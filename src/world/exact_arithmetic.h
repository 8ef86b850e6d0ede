#pragma once
// Error-free transformations of doubles: a sum or a product and the exact rounding error it left,
// so that the world's sine, cosine and arc tangent can carry a value in two doubles where one
// would lose the last bit.
//
// They hold only when every operation is rounded on its own, to double: no multiply-add
// contraction, no reassociation, no excess precision. The build compiles with -ffp-contract=off
// and without -ffast-math, and world_math.cpp refuses a target that evaluates in extra precision.

struct TDoubleDouble {
  double Hi = 0;  // the value rounded to a double
  double Lo = 0;  // what Hi left out, |Lo| <= half an ulp of Hi
};

// a + b exactly, for any a and b (Knuth's two-sum).
inline TDoubleDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double bPart = s - a;
  const double aPart = s - bPart;
  return {s, (a - aPart) + (b - bPart)};
}

// a + b exactly, where |a| >= |b| or a is zero (Dekker's fast two-sum).
inline TDoubleDouble FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a split into two halves of at most 26 significant bits each, whose products are exact
// (Veltkamp). Valid for |a| below 2^996.
inline TDoubleDouble SplitHalves(double a) {
  constexpr double Splitter = 134217729.0;  // 2^27 + 1
  const double c = Splitter * a;
  const double high = c - (c - a);
  return {high, a - high};
}

// a * b exactly, barring underflow (Dekker's two-product, without a fused multiply-add).
inline TDoubleDouble TwoProduct(double a, double b) {
  const double p = a * b;
  const TDoubleDouble x = SplitHalves(a);
  const TDoubleDouble y = SplitHalves(b);
  const double err = ((x.Hi * y.Hi - p) + x.Hi * y.Lo + x.Lo * y.Hi) + x.Lo * y.Lo;
  return {p, err};
}
