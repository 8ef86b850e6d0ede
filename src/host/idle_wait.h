#pragma once
// How long a platform that waits in whole milliseconds (Windows' MsgWaitForMultipleObjects)
// sleeps when the session has no frame due: pure arithmetic, apart from the wait itself so that
// it is tested on every build.

#include <cstdint>

// The longest wait it gives: one below the value that Windows' waits take as "forever".
inline constexpr std::uint32_t LongestIdleWaitMilliseconds = 0xFFFFFFFE;

// The milliseconds to sleep for `counts` of a clock of `frequency` counts a second (above 0):
// rounded up, since waking early would only find the frame not yet due and make the loop spin;
// so never 0 while a frame is not due (counts above 0). 0 when one is due (counts 0 or less).
std::uint32_t IdleWaitMilliseconds(std::int64_t counts, std::int64_t frequency);
