#include <windows.h>

#include "platform/sleep.h"

namespace tavrin {

void SleepMilliseconds(int32_t milliseconds) {
  if (milliseconds <= 0) return;
  Sleep(static_cast<DWORD>(milliseconds));
}

}  // namespace tavrin
