#pragma once
// The world's transcendental functions. Every sine, cosine and arc tangent the world takes goes
// through here, so that the world's numbers do not depend on whose maths library the program is
// linked with: they are glibc 2.36's everywhere (see glibc_trig.h). Square roots need no such
// care: they are exactly rounded on every platform.

double WorldSin(double x);
double WorldCos(double x);
double WorldAtan(double x);
