// Nothing to hand back on Windows: the process heap gives large free blocks back to the system
// by itself.

#include "host/platform.h"

void ReturnFreeHeap() {}
