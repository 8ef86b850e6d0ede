// glibc's FMA build of sin, cos and atan: compiled for FMA and AVX2 with multiply-adds
// contracted wherever the compiler can, as glibc compiles it. Call it only where the processor
// has both.

#include <cstdint>

#include "world/glibc_trig.h"

// The compiler's options for this file are fixed here, whatever the build's: the results depend
// on them. Rounding-math keeps every addition of zero, as glibc's build does.
#pragma GCC target("fma,avx2")
#pragma GCC optimize("O2", "fp-contract=fast", "rounding-math")

namespace glibc_trig_fused {
#define GLIBC_TRIG_FUSED 1
#include "world/glibc_trig_algorithms.inc"
#undef GLIBC_TRIG_FUSED

}  // namespace glibc_trig_fused
