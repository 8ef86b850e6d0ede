#include "world/world_math.h"

#include <cmath>

#include "world/glibc_trig.h"

// The world's numbers are glibc's: a build linked with glibc asks it, any other build takes the
// reproduction, which gives the same bits.
#ifdef __GLIBC__
double WorldSin(double x) { return std::sin(x); }
double WorldCos(double x) { return std::cos(x); }
double WorldAtan(double x) { return std::atan(x); }
#else
double WorldSin(double x) { return GlibcSin(x); }
double WorldCos(double x) { return GlibcCos(x); }
double WorldAtan(double x) { return GlibcAtan(x); }
#endif
