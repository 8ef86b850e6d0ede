#pragma once
// The world's transcendental functions. Every sine, cosine and arc tangent the world takes goes
// through here, so that a seed gives the same world on every machine, whatever its C library,
// compiler or processor: they are our own, within an ulp of the true value for every double, and
// use only arithmetic that every IEEE double gives alike. Square roots need no such care: they
// are exactly rounded everywhere.

double WorldSin(double x);  // NaN for NaN and the infinities
double WorldCos(double x);  // NaN for NaN and the infinities
double WorldAtan(double x);  // +-pi/2 for the infinities
