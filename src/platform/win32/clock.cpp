// The frame clock's time on Windows: the high-resolution performance counter.

#include <windows.h>

#include "host/platform.h"

std::int64_t ClockReading() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

std::int64_t ClockFrequency() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}
