// The frame clock's time on Linux, with or without a display: the monotonic clock, in
// nanoseconds.

#include <ctime>

#include "host/platform.h"

namespace {
constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;
}

std::int64_t ClockReading() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * NanosecondsPerSecond + now.tv_nsec;
}

std::int64_t ClockFrequency() { return NanosecondsPerSecond; }
