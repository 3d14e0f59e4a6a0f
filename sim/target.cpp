#include "sim/target.h"

#include <algorithm>
#include <thread>

namespace tavrin::sim {

namespace {

// The adapter's CBUS bit-bang mode.
constexpr uint8_t kCbusBitBang = 0x20;

// The pin settings that bring the target up in its serial boot mode: CBUS3
// low holds it in reset with CBUS2 high, CBUS3 released lets it start, and
// CBUS2 low then selects the boot mode. Each step must stay for its time.
constexpr uint8_t kHoldInReset = 0xC4;  // CBUS3 out low, CBUS2 out high
constexpr uint8_t kRelease = 0x4C;      // CBUS3 input, CBUS2 out high
constexpr uint8_t kSelectBoot = 0x40;   // CBUS3 input, CBUS2 out low
constexpr auto kResetTime = std::chrono::milliseconds(20);
constexpr auto kStartTime = std::chrono::milliseconds(10);

constexpr int64_t kPasswordLength = 8;

TClock::duration Milliseconds(double ms) {
  return std::chrono::duration_cast<TClock::duration>(
      std::chrono::duration<double, std::milli>(ms));
}

}  // namespace

void TTarget::SetBitMode(uint8_t mask, uint8_t mode) {
  const TClock::time_point now = TClock::now();
  const TClock::duration held = now - _phaseStart;
  TPhase next = TPhase::kIdle;
  if (mode == kCbusBitBang) {
    if (mask == kHoldInReset) {
      next = TPhase::kHeldInReset;
    } else if (mask == kRelease && _phase == TPhase::kHeldInReset && held >= kResetTime) {
      next = TPhase::kReleased;
    } else if (mask == kSelectBoot && _phase == TPhase::kReleased && held >= kStartTime) {
      next = TPhase::kBooted;
    } else if (mask == kSelectBoot && _phase == TPhase::kBooted) {
      next = TPhase::kBooted;
    }
  }
  if (next == TPhase::kBooted && _phase != TPhase::kBooted) {
    _offset = 0;
    _passwordMismatch = false;
    _passwordWrong = false;
  }
  _phase = next;
  _phaseStart = now;
}

bool TTarget::Echoes(int64_t offset) const {
  if (_passwordWrong) return false;
  return !_scenario.echoStopAt || offset < *_scenario.echoStopAt;
}

uint8_t TTarget::EchoOf(uint8_t value, int64_t offset) const {
  const std::vector<int64_t>& wrong = _scenario.echoWrongAt;
  if (std::find(wrong.begin(), wrong.end(), offset) != wrong.end()) {
    return static_cast<uint8_t>(~value);
  }
  return value;
}

void TTarget::Receive(const uint8_t* bytes, int32_t count) {
  if (_phase != TPhase::kBooted) return;
  const bool delayed = _scenario.echoDelayMs > 0;
  const TClock::time_point ready =
      delayed ? TClock::now() + Milliseconds(_scenario.echoDelayMs) : TClock::time_point();
  for (int32_t i = 0; i < count; ++i) {
    const int64_t offset = _offset++;
    const uint8_t value = bytes[i];
    if (offset < kPasswordLength && _scenario.password &&
        (*_scenario.password)[static_cast<size_t>(offset)] != value) {
      _passwordMismatch = true;
    }
    if (Echoes(offset)) _echoes.push_back({EchoOf(value, offset), ready});
    // The target answers the last password byte, then falls silent when the
    // password was wrong.
    if (offset == kPasswordLength - 1 && _passwordMismatch) _passwordWrong = true;
  }
}

int32_t TTarget::TakeEchoes(uint8_t* buffer, int32_t count, double timeoutMs) {
  const size_t wanted = static_cast<size_t>(count);
  const bool delayed = _scenario.echoDelayMs > 0;
  size_t take = 0;
  if (!delayed && _echoes.size() >= wanted) {
    take = wanted;
  } else {
    const TClock::time_point deadline = TClock::now() + Milliseconds(timeoutMs);
    while (take < wanted && take < _echoes.size() && _echoes[take].ready <= deadline) ++take;
    std::this_thread::sleep_until(take == wanted ? _echoes[take - 1].ready : deadline);
  }
  for (size_t i = 0; i < take; ++i) {
    buffer[i] = _echoes.front().value;
    _echoes.pop_front();
  }
  return static_cast<int32_t>(take);
}

}  // namespace tavrin::sim
