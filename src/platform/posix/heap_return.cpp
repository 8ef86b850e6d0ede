#include <malloc.h>

#include "host/platform.h"

void ReturnFreeHeap() { malloc_trim(0); }
