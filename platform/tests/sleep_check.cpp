// Checks that SleepMilliseconds never comes back before the time asked. A
// plain program, not a GoogleTest one, so that it also runs as a Windows
// build under wine, where there is no GoogleTest.
//
// Only the lower bound is checked: how late a wait ends depends on the
// machine's load and timer, and bounding it would make a flaky test.

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "platform/sleep.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

}  // namespace

int main() {
  // Around the default Windows timer tick of 15.6 ms, where one Sleep can end
  // early, and the boot sequence's holds of 20 ms and 10 ms. Zero and below
  // only have to return: a negative count passed on as an unsigned one would
  // be a wait of weeks, or for ever.
  const int32_t waits[] = {-1, 0, 1, 2, 5, 10, 15, 16, 17, 20};
  const int repeats = 3;

  int passed = 0;
  int failed = 0;
  for (const int32_t wait : waits) {
    const Clock::duration asked = std::chrono::milliseconds(wait > 0 ? wait : 0);
    Clock::duration shortest = Clock::duration::max();
    bool ok = true;
    for (int repeat = 0; repeat < repeats; ++repeat) {
      const Clock::time_point start = Clock::now();
      tavrin::SleepMilliseconds(wait);
      const Clock::duration measured = Clock::now() - start;
      if (measured < shortest) shortest = measured;
      if (measured < asked) {
        std::printf("FAILED: wait %d ms measured %.3f ms\n", static_cast<int>(wait),
                    Milliseconds(measured).count());
        ok = false;
      }
    }
    std::printf("wait %d ms: shortest of %d measured %.3f ms\n", static_cast<int>(wait), repeats,
                Milliseconds(shortest).count());
    ++(ok ? passed : failed);
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
