// glibc's allocator keeps freed memory for the next allocations; malloc_trim hands its free
// pages back to the system, from the top of the heap and from the middle alike.

#include <malloc.h>

#include "host/platform.h"

void ReturnFreeHeap() { malloc_trim(0); }
