// Suspends the calling thread.
#pragma once

#include <cstdint>

namespace tavrin {

// Waits at least the given number of milliseconds; 0 or less returns at once.
void SleepMilliseconds(int32_t milliseconds);

}  // namespace tavrin
