// glibc's SSE2 build of sin, cos and atan: no multiply-add is ever contracted.

#include <cstdint>

#include "world/glibc_trig.h"

// The compiler's options for this file are fixed here, whatever the build's: the results depend
// on them. Rounding-math keeps every addition of zero, as glibc's build does.
#pragma GCC optimize("O2", "fp-contract=off", "rounding-math")

namespace glibc_trig_plain {
#define GLIBC_TRIG_FUSED 0
#include "world/glibc_trig_algorithms.inc"
#undef GLIBC_TRIG_FUSED

}  // namespace glibc_trig_plain
