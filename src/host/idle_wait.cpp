#include "host/idle_wait.h"

std::uint32_t IdleWaitMilliseconds(std::int64_t counts, std::int64_t frequency) {
  if (counts <= 0) return 0;
  // Whole seconds and the rest apart, so that no product overflows for any count.
  const std::int64_t seconds = counts / frequency;
  const std::int64_t rest = counts % frequency;
  constexpr std::int64_t MillisecondsPerSecond = 1000;
  if (seconds >= LongestIdleWaitMilliseconds / MillisecondsPerSecond) {
    return LongestIdleWaitMilliseconds;
  }
  const std::int64_t milliseconds =
      seconds * MillisecondsPerSecond + (rest * MillisecondsPerSecond + frequency - 1) / frequency;
  if (milliseconds >= LongestIdleWaitMilliseconds) return LongestIdleWaitMilliseconds;
  return static_cast<std::uint32_t>(milliseconds);
}
