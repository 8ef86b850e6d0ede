#include "world/world_math.h"

#include <cmath>

double WorldSin(double x) { return std::sin(x); }
double WorldCos(double x) { return std::cos(x); }
double WorldAtan(double x) { return std::atan(x); }
