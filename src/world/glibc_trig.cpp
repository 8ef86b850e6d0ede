/*
 * Routes each sine, cosine and arc tangent to the fused or the plain build by one shared processor
 * check, so all three stay with the same build throughout.
 */
#include "world/glibc_trig.h"

bool GlibcTrigFused() {
  // Asked once: the answer cannot change while the program runs.
  static const bool fused = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2");
  }();
  return fused;
}

double GlibcSin(double x) {
  return GlibcTrigFused() ? glibc_trig_fused::Sin(x) : glibc_trig_plain::Sin(x);
}
double GlibcCos(double x) {
  return GlibcTrigFused() ? glibc_trig_fused::Cos(x) : glibc_trig_plain::Cos(x);
}
double GlibcAtan(double x) {
  return GlibcTrigFused() ? glibc_trig_fused::Atan(x) : glibc_trig_plain::Atan(x);
}
