#pragma once
// The sine, cosine and arc tangent of glibc 2.36, reproduced bit for bit for builds linked with
// another C library (the Windows build links mingw-w64's, whose results differ in the last bit
// often enough to change a world within seconds).
//
// glibc picks one of two builds of the same algorithms when the program starts: one with fused
// multiply-adds on processors with FMA and AVX2, one without elsewhere. GlibcSin, GlibcCos and
// GlibcAtan pick the same way, so a world matches the Linux build's on the same processor.
//
// Derived from the GNU C Library (sysdeps/ieee754/dbl-64: s_sin.c, s_atan.c, branred.c and their
// tables, the IBM Accurate Mathematical Library), which is free software under the GNU Lesser
// General Public License, version 2.1 or later.

namespace glibc_trig_plain {
double Sin(double x);
double Cos(double x);
double Atan(double x);
}  // namespace glibc_trig_plain

namespace glibc_trig_fused {  // needs a processor with FMA and AVX2
double Sin(double x);
double Cos(double x);
double Atan(double x);
}  // namespace glibc_trig_fused

// True where glibc would take its fused build.
bool GlibcTrigFused();

double GlibcSin(double x);
double GlibcCos(double x);
double GlibcAtan(double x);

// Shared by both builds: the tables, and the reduction of huge arguments, which glibc builds once.
namespace glibc_trig_tables {
extern const double SinCos[440];      // sin and cos of k/128 as high and low parts
extern const double Atan[241][7];     // per interval of 1/256: x0, atan(x0), polynomial
extern const double TwoOverPi[75];    // 2/pi in 24-bit digits
int ReduceHuge(double x, double* a, double* aa);
}  // namespace glibc_trig_tables
