#include <windows.h>

#include <cstdint>

#include "platform/sleep.h"

namespace tavrin {
namespace {

// The performance counter's frequency has no fixed bound: 10 MHz on current
// Windows, the processor's clock on some older machines. Both conversions
// split at whole seconds, so that no product overflows for any wait an
// int32_t holds, and round up, so that a deadline is never early.
constexpr int64_t TicksRoundedUp(int64_t milliseconds, int64_t frequency) {
  return milliseconds / 1000 * frequency + (milliseconds % 1000 * frequency + 999) / 1000;
}

constexpr int64_t MillisecondsRoundedUp(int64_t ticks, int64_t frequency) {
  return ticks / frequency * 1000 + (ticks % frequency * 1000 + frequency - 1) / frequency;
}

// Overflow in a constant expression stops the build: the longest wait fits
// even with a 10 GHz counter, where multiplying first would overflow.
static_assert(TicksRoundedUp(INT32_MAX, 10'000'000'000) == int64_t{INT32_MAX} * 10'000'000);
static_assert(MillisecondsRoundedUp(int64_t{INT32_MAX} * 10'000'000 + 1, 10'000'000'000) ==
              int64_t{INT32_MAX} + 1);
static_assert(TicksRoundedUp(1, 3'579'545) == 3'580);
static_assert(MillisecondsRoundedUp(1, 10'000'000) == 1);

}  // namespace

void SleepMilliseconds(int32_t milliseconds) {
  if (milliseconds <= 0) return;
  LARGE_INTEGER frequency;
  LARGE_INTEGER now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  const int64_t deadline = now.QuadPart + TicksRoundedUp(milliseconds, frequency.QuadPart);
  // Sleep can end before its time when that is below the timer tick (15.6 ms
  // by default), so only the counter says when the wait is over. What is left
  // is at least one millisecond: Sleep(0) would only give up the time slice.
  while (now.QuadPart < deadline) {
    Sleep(static_cast<DWORD>(MillisecondsRoundedUp(deadline - now.QuadPart, frequency.QuadPart)));
    QueryPerformanceCounter(&now);
  }
}

}  // namespace tavrin
