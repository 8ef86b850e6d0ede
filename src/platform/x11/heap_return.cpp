#include "platform/x11/heap_return.h"

#include <FL/Fl.H>
#include <malloc.h>

namespace {

// Often enough that a sample of the process's size sees what its frames use now, seldom
// enough that re-touching the pages costs nothing measurable (a few thousand page faults).
constexpr double HeapReturnSeconds = 5.0;

void ReturnFreeHeap(void*) {
  malloc_trim(0);
  Fl::repeat_timeout(HeapReturnSeconds, ReturnFreeHeap);
}

}  // namespace

void ReturnFreeHeapPeriodically() { Fl::add_timeout(HeapReturnSeconds, ReturnFreeHeap); }
