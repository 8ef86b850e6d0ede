#pragma once
// The world's transcendental functions. Every sine, cosine and arc tangent the world takes goes
// through here, so that the world's numbers do not depend on whose maths library the program is
// linked with.

double WorldSin(double x);
double WorldCos(double x);
double WorldAtan(double x);
