// Drives the simulated library through the real binding, one raw driver
// call at a time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/bytes.h"
#include "ftdi/dll.h"
#include "sim/client/sim_client.h"

namespace tavrin::sim {

struct TBitMode {
  uint8_t mask;
  uint8_t mode;
  int waitAfterMs;
};

// The pin sequence that brings the target into its boot mode.
inline const std::vector<TBitMode> kBootSequence = {{196, 32, 20}, {76, 32, 10}, {64, 32, 0}};

class SimulatorTest : public testing::Test {
 protected:
  void SetUp() override {
    _dll = TFTDIDLL::Load("ftd2xx.dll");
    ASSERT_TRUE(_dll) << "the simulated D2XX library was not found";
  }

  void Use(const std::string& scenario) {
    ASSERT_EQ(Client().Configure(scenario), 0) << Client().LastError();
  }

  static const TSimClient& Client() { return TSimClient::Get(); }
  TFTDIDLL& Dll() { return *_dll; }

  // Opens index 0 and sets a read time-out of timeoutMs.
  d2xx::FT_HANDLE OpenFirst(int32_t timeoutMs = 500) {
    d2xx::FT_HANDLE handle = nullptr;
    EXPECT_EQ(_dll->FT_Open(0, &handle), 0);
    EXPECT_EQ(_dll->FT_SetTimeouts(handle, timeoutMs, 500), 0);
    return handle;
  }

  void Drive(d2xx::FT_HANDLE handle, const std::vector<TBitMode>& steps) {
    for (const TBitMode& step : steps) {
      EXPECT_EQ(_dll->FT_SetBitMode(handle, step.mask, step.mode), 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(step.waitAfterMs));
    }
  }

  // Writes each byte singly and reads its echo; answers the echoes that came.
  TBytes Exchange(d2xx::FT_HANDLE handle, const TBytes& bytes) {
    TBytes echoes;
    for (uint8_t byte : bytes) {
      int32_t written = 0, received = 0;
      uint8_t echo = 0;
      EXPECT_EQ(_dll->FT_Write(handle, &byte, 1, &written), 0);
      EXPECT_EQ(_dll->FT_Read(handle, &echo, 1, &received), 0);
      if (received == 1) echoes.push_back(echo);
    }
    return echoes;
  }

 private:
  std::shared_ptr<TFTDIDLL> _dll;
};

// One free FT232R, and reads that give up after 1% of their time-out.
constexpr const char* kBoard = "device 5 0 \"SN1\" \"Board\"\nread-timeout-scale 0.01\n";

}  // namespace tavrin::sim
