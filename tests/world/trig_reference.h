#pragma once
// The true sine, cosine and arc tangent of a double, from MPFR, and how far a computed value lies
// from it in units in the last place: what the world's accuracy test and the long sweep in
// bench/world both measure.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class TTrigFunction { Sin, Cos, Atan };

const char* TrigFunctionName(TTrigFunction f);

// The world's own function.
double WorldTrig(TTrigFunction f, double x);

// |got - f(x)| in ulps of the true value f(x) (an ulp of a subnormal is 2^-1074). Infinite when
// got is NaN or infinite though the true value is finite.
double UlpError(TTrigFunction f, double x, double got);

// The largest error over some arguments, and where.
struct TWorstCase {
  double Ulps = 0;
  double Argument = 0;
  bool OutOfRange = false;  // a sine or cosine outside [-1, 1], or an arc tangent beyond pi/2
};

TWorstCase WorstOver(TTrigFunction f, const std::vector<double>& xs);

// Arguments to measure over, from a fixed seed: `count` spread evenly at random over
// [-limit, limit]; or `perBinade` in every binade of the doubles, both signs, subnormals included.
std::vector<double> EvenArguments(double limit, int count, std::uint64_t seed);
std::vector<double> EveryBinade(int perBinade, std::uint64_t seed);
