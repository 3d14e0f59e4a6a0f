// The board behind the adapter: brought into its serial boot mode by the
// CBUS pin sequence, it then echoes every byte it receives, checks the boot
// password and can be scripted to stop echoing or echo a wrong value.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>

#include "sim/scenario.h"

namespace tavrin::sim {

using TClock = std::chrono::steady_clock;

class TTarget {
 public:
  explicit TTarget(const TScenario& scenario) : _scenario(scenario) {}

  // The pin state the adapter now drives; the boot sequence is judged by
  // real time between the calls.
  void SetBitMode(uint8_t mask, uint8_t mode);
  // Bytes that reached the target over the serial line.
  void Receive(const uint8_t* bytes, int32_t count);
  // Waits at most timeoutMs for count echoes, then moves those that are
  // ready into buffer. Answers how many it moved.
  int32_t TakeEchoes(uint8_t* buffer, int32_t count, double timeoutMs);
  // A freshly opened adapter has nothing waiting in its receive buffer.
  void DropEchoes() { _echoes.clear(); }

  bool InBootMode() const { return _phase == TPhase::kBooted; }

 private:
  enum class TPhase { kIdle, kHeldInReset, kReleased, kBooted };

  struct TEcho {
    uint8_t value;
    TClock::time_point ready;
  };

  bool Echoes(int64_t offset) const;
  uint8_t EchoOf(uint8_t value, int64_t offset) const;

  const TScenario& _scenario;
  TPhase _phase = TPhase::kIdle;
  TClock::time_point _phaseStart;
  // Bytes received since the target entered boot mode.
  int64_t _offset = 0;
  bool _passwordMismatch = false;
  bool _passwordWrong = false;
  std::deque<TEcho> _echoes;
};

}  // namespace tavrin::sim
