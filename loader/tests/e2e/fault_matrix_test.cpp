// The fault matrix: every driver call on the road failing with every status,
// and the target failing at the first, a middle and the last byte of each
// item it receives. Each case is the program run as a process against the
// simulator: its exact text, exit status 255, nothing on stdout, the failing
// call the last one made and the target holding only what went out before
// the failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loader/tests/e2e/e2e_fixture.h"

namespace tavrin::e2e {
namespace {

// 6 bytes at 0x2000: 22 bytes go out in all.
const TBytes kImage = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA};
constexpr int32_t kBase = 0x2000;
const std::string kFile = SRecordLine("S0", 2, 0, {'m'}) + SRecordLine("S3", 4, kBase, kImage) +
                          SRecordLine("S7", 4, kBase, {});

// The driver's status names by code; any other status is "UNKNOWN".
const std::vector<std::string> kStatusNames = {
    "FT_OK",
    "FT_INVALID_HANDLE",
    "FT_DEVICE_NOT_FOUND",
    "FT_DEVICE_NOT_OPENED",
    "FT_IO_ERROR",
    "FT_INSUFFICIENT_RESOURCES",
    "FT_INVALID_PARAMETER",
    "FT_INVALID_BAUD_RATE",
    "FT_DEVICE_NOT_OPENED_FOR_ERASE",
    "FT_DEVICE_NOT_OPENED_FOR_WRITE",
    "FT_FAILED_TO_WRITE_DEVICE",
    "FT_EEPROM_READ_FAILED",
    "FT_EEPROM_WRITE_FAILED",
    "FT_EEPROM_ERASE_FAILED",
    "FT_EEPROM_NOT_PRESENT",
    "FT_EEPROM_NOT_PROGRAMMED",
    "FT_INVALID_ARGS",
    "FT_NOT_SUPPORTED",
    "FT_OTHER_ERROR",
    "FT_DEVICE_LIST_NOT_READY",
};
constexpr int32_t kStatusOfNoName = -1;

// An item of the exchange: where its bytes lie in what the target receives,
// and the message when one of them fails (the target shows a refusal while
// the next item goes out).
struct TItem {
  std::string name;
  int first;
  int last;
  std::string message;
};

const std::vector<TItem> kItems = {
    {"password", 0, 7, "echo incorrect"},
    {"address", 8, 11, "password not accepted"},
    {"size", 12, 15, "address not accepted"},
    {"data", 16, 16 + static_cast<int>(kImage.size()) - 1, "data load failure"},
};

struct TBytePosition {
  std::string name;
  // Offset among the bytes sent, from 0.
  int offset;
};

std::vector<TBytePosition> Positions(const TItem& item) {
  return {{item.name + "_first", item.first},
          {item.name + "_middle", (item.first + item.last) / 2},
          {item.name + "_last", item.last}};
}

const int kBytesSent = kItems.back().last + 1;

// A driver call on the road, as its nth call of the entry point.
struct TRoadCall {
  std::string name;
  std::string entryPoint;
  int nth;
  // The call text up to the status name, and the call as the simulator
  // records it up to its status.
  std::string callText;
  std::string recorded;
  // What the target holds when the call fails.
  int bytesReceived;
};

std::vector<TRoadCall> RoadCalls() {
  const std::string h = kHandle0;
  std::vector<TRoadCall> calls = {
      {"FT_Open", "FT_Open", 1, "FT_Open( 0, $00000000) : ", "FT_Open 0", 0},
      {"FT_ResetDevice", "FT_ResetDevice", 1, "FT_ResetDevice( " + h + " ) : ",
       "FT_ResetDevice " + h, 0},
      {"FT_SetBaudRate", "FT_SetBaudRate", 1, "FT_SetBaudRate( " + h + ", 9600 ) : ",
       "FT_SetBaudRate " + h + " 9600", 0},
      {"FT_SetDataCharacteristics", "FT_SetDataCharacteristics", 1,
       "FT_SetDataCharacteristics( " + h + ", 8, 0, 0 ) : ",
       "FT_SetDataCharacteristics " + h + " 8 0 0", 0},
      {"FT_SetLatencyTimer", "FT_SetLatencyTimer", 1, "FT_SetLatencyTimer( " + h + ", 1 ) : ",
       "FT_SetLatencyTimer " + h + " 1", 0},
      {"FT_SetFlowControl", "FT_SetFlowControl", 1, "FT_SetFlowControl( " + h + ", 0, 17, 19 ) : ",
       "FT_SetFlowControl " + h + " 0 17 19", 0},
      {"FT_SetTimeouts", "FT_SetTimeouts", 1, "FT_SetTimeouts( " + h + ", 500, 500 ) : ",
       "FT_SetTimeouts " + h + " 500 500", 0},
      {"FT_SetBitMode_hold_in_reset", "FT_SetBitMode", 1, "FT_SetBitMode( " + h + ", 196, 32 ) : ",
       "FT_SetBitMode " + h + " 196 32", 0},
      {"FT_SetBitMode_release", "FT_SetBitMode", 2, "FT_SetBitMode( " + h + ", 76, 32 ) : ",
       "FT_SetBitMode " + h + " 76 32", 0},
      {"FT_SetBitMode_select_boot", "FT_SetBitMode", 3, "FT_SetBitMode( " + h + ", 64, 32 ) : ",
       "FT_SetBitMode " + h + " 64 32", 0},
  };
  for (const TItem& item : kItems) {
    for (const TBytePosition& at : Positions(item)) {
      // A failed write leaves its byte unsent; a failed read comes after it.
      calls.push_back({"FT_Write_" + at.name, "FT_Write", at.offset + 1,
                       "FT_Write( " + h + ", $<array>, 1, 0 ) : ", "FT_Write " + h + " 1",
                       at.offset});
      calls.push_back({"FT_Read_" + at.name, "FT_Read", at.offset + 1,
                       "FT_Read( " + h + ", <array>, 1, 0 ) : ", "FT_Read " + h + " 1",
                       at.offset + 1});
    }
  }
  calls.push_back({"FT_Close", "FT_Close", 1, "FT_Close( " + h + " ) : ", "FT_Close " + h,
                   kBytesSent});
  return calls;
}

struct TFaultCase {
  std::string name;
  // Scenario lines after the common ones and the device.
  std::string fault;
  std::string err;
  std::string lastCall;
  int bytesReceived;
};

void PrintTo(const TFaultCase& c, std::ostream* out) { *out << c.name; }

std::vector<TFaultCase> DriverFaults() {
  std::vector<int32_t> statuses;
  for (int32_t status = 1; status < static_cast<int32_t>(kStatusNames.size()); ++status) {
    statuses.push_back(status);
  }
  statuses.push_back(kStatusOfNoName);
  std::vector<TFaultCase> cases;
  for (const TRoadCall& call : RoadCalls()) {
    for (const int32_t status : statuses) {
      const bool named = status >= 0 && status < static_cast<int32_t>(kStatusNames.size());
      const std::string name = named ? kStatusNames[static_cast<size_t>(status)] : "UNKNOWN";
      const std::string code = std::to_string(status);
      cases.push_back({call.name + "_" + name,
                       "fail " + call.entryPoint + " " + std::to_string(call.nth) + " " + code + "\n",
                       CallFailure(call.callText + name), call.recorded + " -> " + code,
                       call.bytesReceived});
    }
  }
  return cases;
}

std::vector<TFaultCase> TargetFaults() {
  const std::string h = kHandle0;
  std::vector<TFaultCase> cases;
  for (const TItem& item : kItems) {
    for (const TBytePosition& at : Positions(item)) {
      const std::string offset = std::to_string(at.offset);
      // A byte that is not echoed, or echoed wrong, reached the target; one
      // the driver did not take did not, and is not read back.
      cases.push_back({"echo_stop_" + at.name, "echo-stop " + offset + "\n", item.message,
                       "FT_Read " + h + " 1 -> 0 received=0", at.offset + 1});
      cases.push_back({"echo_wrong_" + at.name, "echo-wrong " + offset + "\n", item.message,
                       "FT_Read " + h + " 1 -> 0 received=1", at.offset + 1});
      cases.push_back({"short_write_" + at.name,
                       "short-write " + std::to_string(at.offset + 1) + " 0\n", item.message,
                       "FT_Write " + h + " 1 -> 0 written=0", at.offset});
    }
  }
  return cases;
}

class FaultMatrixTest : public testing::TestWithParam<TFaultCase> {};

TEST_P(FaultMatrixTest, EndsWithItsTextAndNothingAfter) {
  const TFaultCase& c = GetParam();
  TScratchFolder scratch;
  const std::filesystem::path& dir = scratch.Path();
  WriteFile(dir / "image.srec", kFile);
  WriteFile(dir / "scenario.txt", BaseScenario(dir / "record") + kOneFreeFT232R + c.fault);
  TProgramRun run;
  run.arguments = {(dir / "image.srec").string()};
  run.scenarioFile = dir / "scenario.txt";
  const TChildResult result = TProgram::Get().Run(run);

  ASSERT_EQ(result.failure, "");
  EXPECT_EQ(result.exitStatus, 255);
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(MatchesWithArrays(result.err, c.err))
      << "stderr: \"" << result.err << "\"\nexpected: \"" << c.err << "\"";

  const TRunRecord record = ReadRunRecord(dir / "record");
  ASSERT_FALSE(record.calls.empty());
  EXPECT_EQ(record.calls.back().text, c.lastCall) << "a call after the failure, or another failure";
  const TBytes download = ExpectedDownload(kBase, kImage);
  EXPECT_EQ(record.received, TBytes(download.begin(), download.begin() + c.bytesReceived));
}

std::string CaseName(const testing::TestParamInfo<TFaultCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Driver, FaultMatrixTest, testing::ValuesIn(DriverFaults()), CaseName);
INSTANTIATE_TEST_SUITE_P(Target, FaultMatrixTest, testing::ValuesIn(TargetFaults()), CaseName);

}  // namespace
}  // namespace tavrin::e2e
