// The successful road: exit 0 with nothing written, the adapter driven in
// the order and with the settings the target needs, and the target holding
// exactly password, base, size and the file's image, the image checked
// against what objcopy makes of the same file.
#include <gtest/gtest.h>

#include "loader/tests/e2e/e2e_fixture.h"

namespace tavrin::e2e {
namespace {

TBytes Bytes(const std::string& text) { return TBytes(text.begin(), text.end()); }

// What objcopy makes of an S-record file: its image from the lowest address,
// gaps filled with 255.
TBytes ObjcopyImage(const std::filesystem::path& srec, const std::filesystem::path& scratch) {
  const std::filesystem::path out = scratch / "objcopy-image.bin";
  RunTool({"objcopy", "-I", "srec", "-O", "binary", "--gap-fill", "0xff", srec.string(),
           out.string()});
  return Bytes(ReadFile(out));
}

struct TRun {
  TChildResult result;
  TRunRecord record;
};

TRun Load(const TScratchFolder& scratch, const std::vector<std::string>& arguments,
          const std::filesystem::path& program = {}, const std::filesystem::path& from = {}) {
  WriteFile(scratch.Path() / "scenario.txt", BaseScenario(scratch.Path() / "record") + kOneFreeFT232R);
  TProgramRun run;
  run.arguments = arguments;
  run.scenarioFile = scratch.Path() / "scenario.txt";
  run.programOverride = program;
  run.workingDirectory = from;
  TRun done{TProgram::Get().Run(run), {}};
  done.record = ReadRunRecord(scratch.Path() / "record");
  return done;
}

void ExpectSilentSuccess(const TChildResult& result) {
  EXPECT_EQ(result.failure, "");
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

// The whole call record of a run that sent bytesSent bytes, in order.
void ExpectCallOrder(const TRunRecord& record, size_t bytesSent) {
  const std::string h = kHandle0;
  std::vector<std::string> expected = {
      "FT_CreateDeviceInfoList -> 0 count=1",
      "FT_GetDeviceInfoDetail 0 -> 0 flags=0 type=5",
      "FT_Open 0 -> 0 handle=" + h,
      "FT_ResetDevice " + h + " -> 0",
      "FT_SetBaudRate " + h + " 9600 -> 0",
      "FT_SetDataCharacteristics " + h + " 8 0 0 -> 0",
      "FT_SetLatencyTimer " + h + " 1 -> 0",
      "FT_SetFlowControl " + h + " 0 17 19 -> 0",
      "FT_SetTimeouts " + h + " 500 500 -> 0",
      "FT_SetBitMode " + h + " 196 32 -> 0",
      "FT_SetBitMode " + h + " 76 32 -> 0",
      "FT_SetBitMode " + h + " 64 32 -> 0",
  };
  const size_t firstWrite = expected.size();
  // One single-byte write and one single-byte read per byte, nothing batched.
  for (size_t i = 0; i < bytesSent; ++i) {
    expected.push_back("FT_Write " + h + " 1 -> 0 written=1");
    expected.push_back("FT_Read " + h + " 1 -> 0 received=1");
  }
  expected.push_back("FT_Close " + h + " -> 0");

  ASSERT_EQ(record.calls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(record.calls[i].text, expected[i]) << "call " << i;
  }
  // Each pin setting held for its time before the next.
  const size_t bitModes = firstWrite - 3;
  EXPECT_GE(record.calls[bitModes + 1].ms - record.calls[bitModes].ms, 20.0);
  EXPECT_GE(record.calls[bitModes + 2].ms - record.calls[bitModes + 1].ms, 10.0);
}

TEST(SuccessRoadTest, BundledExampleLoadsInFull) {
  TScratchFolder scratch;
  const std::filesystem::path demo = std::filesystem::path(TAVRIN_E2E_EXAMPLES_DIR) / "demo.srec";
  const TRun run = Load(scratch, {TProgram::Get().ProgramPath(demo)});
  ExpectSilentSuccess(run.result);

  const TBytes image = ObjcopyImage(demo, scratch.Path());
  ASSERT_EQ(image.size(), 5096u);
  // The example's lowest address.
  EXPECT_EQ(run.record.received, ExpectedDownload(0x00010000, image));
  ExpectCallOrder(run.record, 16 + image.size());
}

TEST(SuccessRoadTest, FileWrittenByObjcopyLoadsItsBytes) {
  TScratchFolder scratch;
  TBytes original;
  uint32_t state = 7;
  for (int i = 0; i < 700; ++i) {
    state = state * 1103515245u + 12345u;
    original.push_back(static_cast<uint8_t>(state >> 16));
  }
  const std::filesystem::path bin = scratch.Path() / "original.bin";
  const std::filesystem::path srec = scratch.Path() / "original.srec";
  WriteFile(bin, std::string(original.begin(), original.end()));
  RunTool({"objcopy", "-I", "binary", "-O", "srec", "--srec-forceS3", "--change-addresses",
           "0x20000", bin.string(), srec.string()});

  const TRun run = Load(scratch, {TProgram::Get().ProgramPath(srec)});
  ExpectSilentSuccess(run.result);
  EXPECT_EQ(run.record.received, ExpectedDownload(0x20000, original));
  EXPECT_EQ(ObjcopyImage(srec, scratch.Path()), original);
  ExpectCallOrder(run.record, 16 + original.size());
}

// A relative path names the file below the program's folder, not the one of
// that name below the folder the program was started from.
TEST(SuccessRoadTest, RelativePathIsTakenFromTheProgramsFolder) {
  TScratchFolder scratch;
  const std::filesystem::path bin = scratch.Path() / "bin";
  const std::filesystem::path elsewhere = scratch.Path() / "elsewhere";
  std::filesystem::create_directories(bin / "images");
  std::filesystem::create_directories(elsewhere / "images");
  const std::filesystem::path program = bin / std::filesystem::path(TProgram::Get().Path()).filename();
  std::filesystem::copy_file(TProgram::Get().Path(), program);
  std::filesystem::copy_file(std::filesystem::path(TAVRIN_E2E_EXAMPLES_DIR) / "demo.srec",
                             bin / "images" / "image.srec");
  WriteFile(elsewhere / "images" / "image.srec", "not an S-record file\n");

  const std::string relative = std::string("images") + TProgram::Get().Separator() + "image.srec";
  const TRun run = Load(scratch, {relative}, program, elsewhere);
  ExpectSilentSuccess(run.result);
  EXPECT_EQ(run.record.received.size(), 16u + 5096u);
}

}  // namespace
}  // namespace tavrin::e2e
