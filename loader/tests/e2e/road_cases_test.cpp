// Every way a run can end, each as one row: the program run as a separate
// process against the simulated adapter and target, its streams and exit
// status compared exactly, and the simulator's record checked for what the
// program did and did not do before it stopped.
#include <gtest/gtest.h>

#include <utility>

#include "loader/boot_password.h"
#include "loader/tests/e2e/e2e_fixture.h"

// Each row names only what differs from the defaults of TRoadCase; g++ 12
// warns about every member a designated initializer leaves to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace tavrin::e2e {
namespace {

// Each byte is first + i * step, truncated to 8 bits, so Run(16, 0x11, 0x11) ends with 0x11 + 15 *
// 0x11 = 0x110, stored as 0x10.
TBytes Run(size_t count, uint8_t first, uint8_t step) {
  TBytes bytes;
  for (size_t i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(first + i * step));
  return bytes;
}

const std::string kHeader = SRecordLine("S0", 2, 0, {'t', 'e', 's', 't'});
// The terminator's address is 0x1000; the cases expect the base to be 0x1000 as well.
const std::string kTerminator = SRecordLine("S7", 4, 0x1000, {});
// 16 bytes at 0x1000, a gap of 16, 8 bytes at 0x1020: an image of 40 bytes,
// so 56 bytes go out in all.
const TBytes kFirstData = Run(16, 0x11, 0x11);
// The bytes 0xA0 to 0xA7 go at 0x1020, leaving 0x1010 to 0x101F empty.
const TBytes kSecondData = Run(8, 0xA0, 1);
const std::string kData =
    SRecordLine("S3", 4, 0x1000, kFirstData) + SRecordLine("S3", 4, 0x1020, kSecondData);
const std::string kGoodFile = kHeader + kData + kTerminator;
// 16 bytes of password, base and size go before the 40 image bytes. This is also the number of
// FT_Write calls that a complete load makes, one per byte.
constexpr int kBytesSent = 16 + 40;

TBytes GoodImage() {
  TBytes image = kFirstData;
  // The 16-byte gap is expected to reach the target as 0xFF bytes: the first data fills offsets 0
  // to 15, padding fills 16 to 31, and the second data fills 32 to 39.
  image.resize(32, 255);
  image.insert(image.end(), kSecondData.begin(), kSecondData.end());
  return image;
}

std::string Devices(int count) {
  std::string lines;
  // Each device is a free FT232R (type 5, flags 0) with the serial "TV" followed by its index.
  // Devices(34) therefore lists indexes 0 to 33.
  for (int i = 0; i < count; ++i) lines += "device 5 0 \"TV" + std::to_string(i) + "\" \"FT232R\"\n";
  return lines;
}

// A password the build's is not: each byte inverted.
std::string WrongPassword() {
  // Each byte is inverted, so every byte differs from the build's password while the length stays
  // the same.
  std::string line = "password ";
  char digits[3];
  for (uint8_t byte : kBootPassword) {
    std::snprintf(digits, sizeof digits, "%02X", static_cast<uint8_t>(~byte));
    line += digits;
  }
  return line + "\n";
}

enum class TLibrary {
  kSimulator,
  // A library that lacks most entry points.
  kPartial,
  // An empty folder.
  kNone,
};

// The defaults describe a good file loaded through one free FT232R with the simulator library. A
// row names only the fields where it differs.
struct TRoadCase {
  std::string name;
  // After the program's path. "{file}" is the case's file, "{dir}" the
  // case's scratch folder, both as the program names them, and the "/" after
  // "{dir}" the program's separator; the same in err.
  std::vector<std::string> arguments = {"{file}"};
  // Scenario lines after the common ones: devices and faults.
  std::string scenario = kOneFreeFT232R;
  // The whole text written as the case's file, which may be empty or malformed.
  std::string file = kGoodFile;
  // The name as the program sees it. It is stored on the host under TProgram::HostName, so a
  // Windows program finds the UTF-8 form.
  std::string fileName = "case.srec";
  // Where the driver library is looked for.
  TLibrary library = TLibrary::kSimulator;
  // Starts the program in the scratch folder, where the file lies.
  bool fromScratchFolder = false;
  // Every failure is expected to exit 255. Only successful rows set 0.
  int status = 255;
  // Exactly what stderr must hold; "<array>" stands for the hexadecimal
  // identity of a byte array, which changes from run to run.
  std::string err;
  // The file was refused before anything asked the driver.
  bool driverUntouched = false;
  // How often entry points were called.
  std::vector<std::pair<std::string, int>> calls;
  // A call line the record must hold.
  std::string recorded;
  // On success: the image the target must hold and its base.
  int32_t base = 0x1000;
  // Used only when status is 0, together with base, to build the bytes the target must have
  // received.
  TBytes image = GoodImage();
};

// Makes gtest print a failing parameter by its row name instead of dumping its bytes.
void PrintTo(const TRoadCase& c, std::ostream* out) { *out << c.name; }

// The rows come in the order the program meets its checks: argument, file, library and device,
// adapter set-up calls, and then the echoed exchange. Rows of one group use "calls" counts of 0 to
// prove that the next step was never reached. Rows with a file error and no library, or no device,
// check that the file is refused first.
std::vector<TRoadCase> RoadCases() {
  // The handle shown for driver index 0, derived from the base scenario's handle-base 0x10000.
  const std::string h = kHandle0;
  // Worked offsets, counted from 0 among the 56 bytes sent. "echo-wrong 25" hits data byte 25 - 16
  // = 9, the tenth. "echo-stop 55" hits the last byte. "fail FT_Write 20" fails offset 19, the
  // fourth data byte, after 19 reads. "short-write 10" leaves offset 9 unsent, so 9 reads follow 9
  // good writes. "echo-stop 8" is the first address byte, so 9 writes are made. In the
  // lowest-index row, index 0 is open elsewhere and index 1 is an FT2232, so index 2 is opened
  // with handle $00010002.
  return {
      // The argument.
      {.name = "no_argument", .arguments = {}, .err = "Invalid argument", .driverUntouched = true},
      {.name = "two_arguments",
       .arguments = {"{file}", "{file}"},
       .err = "Invalid argument",
       .driverUntouched = true},
      {.name = "empty_argument",
       .arguments = {""},
       .err = "Unable to open: \"\"",
       .driverUntouched = true},
      {.name = "missing_file",
       .arguments = {"{dir}/missing.srec"},
       .err = "Unable to open: \"{dir}/missing.srec\"",
       .driverUntouched = true},
      {.name = "folder_instead_of_file",
       .arguments = {"{dir}"},
       .err = "Unable to open: \"{dir}\"",
       .driverUntouched = true},
      {.name = "relative_path_only_under_the_starting_folder",
       .arguments = {"case.srec"},
       .fromScratchFolder = true,
       .err = "Unable to open: \"case.srec\"",
       .driverUntouched = true},
      {.name = "path_with_backslash_and_bytes_above_127_stays_as_given",
       .arguments = {"{dir}/caf\xE9\\\xFF missing.srec"},
       .err = "Unable to open: \"{dir}/caf\xE9\\\xFF missing.srec\"",
       .driverUntouched = true},
      // No line end is added to a text, nor one in it changed.
      {.name = "path_with_a_line_feed_stays_as_given",
       .arguments = {"{dir}/two\nlines.srec"},
       .err = "Unable to open: \"{dir}/two\nlines.srec\"",
       .driverUntouched = true},
      {.name = "empty_image_sends_password_base_and_size_only",
       .file = kHeader + SRecordLine("S3", 4, 0x1234, {}) + kTerminator,
       .status = 0,
       .calls = {{"FT_Write", 16}},
       .base = 0x1234,
       .image = {}},
      {.name = "base_with_the_top_bit_set_goes_out_as_its_twos_complement",
       .file = kHeader + SRecordLine("S3", 4, 0xFFFFFFFE, {0x5A, 0xA5}) + kTerminator,
       .status = 0,
       .base = -2,
       .image = {0x5A, 0xA5}},
      {.name = "path_with_bytes_above_127_loads",
       .fileName = "d\xE9mo\xFF.srec",
       .status = 0,
       .recorded = "FT_Close " + h + " -> 0"},

      // The file, refused before any adapter is looked for.
      {.name = "empty_file", .file = "", .err = "No S0 record found", .driverUntouched = true},
      {.name = "no_header",
       .file = kData + kTerminator,
       .err = "No S0 record found",
       .driverUntouched = true},
      {.name = "line_of_odd_length",
       .file = kHeader + "S30500001000EA0\n" + kData + kTerminator,
       .err = "Invalid Length",
       .driverUntouched = true},
      {.name = "line_of_unknown_type",
       .file = kHeader + "S5030000FC\n" + kData + kTerminator,
       .err = "Unsupported RecType",
       .driverUntouched = true},
      {.name = "line_with_bad_checksum",
       .file = kHeader + "S30900001000010203FF\n" + kTerminator,
       .err = "Bad Checksum",
       .driverUntouched = true},
      {.name = "other_record_type_after_the_header",
       .file = kHeader + SRecordLine("S1", 2, 0x10, {1, 2}) + kData + kTerminator,
       .err = "Unsupported record type",
       .driverUntouched = true},
      {.name = "header_without_data",
       .file = kHeader + kTerminator,
       .err = "No S3 record found",
       .driverUntouched = true},
      {.name = "address_range_too_large",
       .file = kHeader + SRecordLine("S3", 4, 0, {1}) + SRecordLine("S3", 4, 0x7FFFFFFF, {2}) +
               kTerminator,
       .err = "Address range too large",
       .driverUntouched = true},
      {.name = "file_error_comes_before_a_missing_library",
       .file = kHeader + kTerminator,
       .library = TLibrary::kNone,
       .err = "No S3 record found",
       .driverUntouched = true},
      {.name = "file_error_comes_before_a_missing_device",
       .scenario = "",
       .file = "",
       .err = "No S0 record found",
       .driverUntouched = true},

      // Finding the adapter.
      {.name = "no_library", .library = TLibrary::kNone, .err = "No device found"},
      {.name = "library_without_an_entry_point",
       .library = TLibrary::kPartial,
       .err = "Attempt to call uninitialized function pointer"},
      {.name = "no_device",
       .scenario = "",
       .err = "No device found",
       .recorded = "FT_CreateDeviceInfoList -> 0 count=0"},
      {.name = "device_list_cannot_be_read",
       .scenario = kOneFreeFT232R + "fail FT_CreateDeviceInfoList 1 4\n",
       .err = "No device found",
       .calls = {{"FT_Open", 0}}},
      {.name = "device_details_cannot_be_read",
       .scenario = kOneFreeFT232R + "fail-index FT_GetDeviceInfoDetail 0 4\n",
       .err = "No device found",
       .calls = {{"FT_Open", 0}}},
      {.name = "every_ft232r_open_elsewhere",
       .scenario = "device 5 1 \"A\" \"FT232R\"\ndevice 5 3 \"B\" \"FT232R\"\n",
       .err = "No device found",
       .calls = {{"FT_Open", 0}}},
      {.name = "only_other_types",
       .scenario = "device 4 0 \"A\" \"FT2232\"\ndevice 8 0 \"B\" \"FT232H\"\n",
       .err = "No device found",
       .calls = {{"FT_Open", 0}}},
      {.name = "bad_flags",
       .scenario = kOneFreeFT232R + "device 5 4 \"B\" \"FT232R\"\n",
       .err = "TFTDIBadFlagsException : $00000004",
       .calls = {{"FT_Open", 0}}},
      {.name = "thirty_four_entries",
       .scenario = Devices(34),
       .err = "TFTDIBadIndexException : 33",
       .calls = {{"FT_GetDeviceInfoDetail", 1}, {"FT_Open", 0}}},
      {.name = "first_free_ft232r_by_lowest_index",
       .scenario = "device 5 1 \"A\" \"FT232R\"\ndevice 4 0 \"B\" \"FT2232\"\n" + Devices(2),
       .status = 0,
       .calls = {{"FT_Open", 1}},
       .recorded = "FT_Open 2 -> 0 handle=$00010002"},

      // A failing driver call in each adapter operation, and nothing after it.
      {.name = "open_fails",
       .scenario = kOneFreeFT232R + "fail FT_Open 1 2\n",
       .err = CallFailure("FT_Open( 0, $00000000) : FT_DEVICE_NOT_FOUND"),
       .calls = {{"FT_ResetDevice", 0}}},
      {.name = "reset_fails",
       .scenario = kOneFreeFT232R + "fail FT_ResetDevice 1 4\n",
       .err = CallFailure("FT_ResetDevice( " + h + " ) : FT_IO_ERROR"),
       .calls = {{"FT_SetBaudRate", 0}}},
      {.name = "baud_rate_fails",
       .scenario = kOneFreeFT232R + "fail FT_SetBaudRate 1 7\n",
       .err = CallFailure("FT_SetBaudRate( " + h + ", 9600 ) : FT_INVALID_BAUD_RATE"),
       .calls = {{"FT_SetDataCharacteristics", 0}}},
      {.name = "data_characteristics_fail",
       .scenario = kOneFreeFT232R + "fail FT_SetDataCharacteristics 1 6\n",
       .err = CallFailure("FT_SetDataCharacteristics( " + h + ", 8, 0, 0 ) : FT_INVALID_PARAMETER"),
       .calls = {{"FT_SetLatencyTimer", 0}}},
      {.name = "latency_timer_fails",
       .scenario = kOneFreeFT232R + "fail FT_SetLatencyTimer 1 4\n",
       .err = CallFailure("FT_SetLatencyTimer( " + h + ", 1 ) : FT_IO_ERROR"),
       .calls = {{"FT_SetFlowControl", 0}}},
      {.name = "flow_control_fails",
       .scenario = kOneFreeFT232R + "fail FT_SetFlowControl 1 4\n",
       .err = CallFailure("FT_SetFlowControl( " + h + ", 0, 17, 19 ) : FT_IO_ERROR"),
       .calls = {{"FT_SetTimeouts", 0}}},
      {.name = "timeouts_fail_with_a_status_of_no_name",
       .scenario = kOneFreeFT232R + "fail FT_SetTimeouts 1 99\n",
       .err = CallFailure("FT_SetTimeouts( " + h + ", 500, 500 ) : UNKNOWN"),
       .calls = {{"FT_SetBitMode", 0}}},
      {.name = "first_bit_mode_fails",
       .scenario = kOneFreeFT232R + "fail FT_SetBitMode 1 4\n",
       .err = CallFailure("FT_SetBitMode( " + h + ", 196, 32 ) : FT_IO_ERROR"),
       .calls = {{"FT_SetBitMode", 1}}},
      {.name = "second_bit_mode_fails",
       .scenario = kOneFreeFT232R + "fail FT_SetBitMode 2 4\n",
       .err = CallFailure("FT_SetBitMode( " + h + ", 76, 32 ) : FT_IO_ERROR"),
       .calls = {{"FT_SetBitMode", 2}}},
      {.name = "third_bit_mode_fails",
       .scenario = kOneFreeFT232R + "fail FT_SetBitMode 3 4\n",
       .err = CallFailure("FT_SetBitMode( " + h + ", 64, 32 ) : FT_IO_ERROR"),
       .calls = {{"FT_SetBitMode", 3}, {"FT_Write", 0}}},
      {.name = "first_write_fails",
       .scenario = kOneFreeFT232R + "fail FT_Write 1 4\n",
       .err = CallFailure("FT_Write( " + h + ", $<array>, 1, 0 ) : FT_IO_ERROR"),
       .calls = {{"FT_Write", 1}, {"FT_Read", 0}}},
      {.name = "write_of_a_data_byte_fails",
       .scenario = kOneFreeFT232R + "fail FT_Write 20 10\n",
       .err = CallFailure("FT_Write( " + h + ", $<array>, 1, 0 ) : FT_FAILED_TO_WRITE_DEVICE"),
       .calls = {{"FT_Write", 20}, {"FT_Read", 19}}},
      {.name = "read_fails",
       .scenario = kOneFreeFT232R + "fail FT_Read 1 4\n",
       .err = CallFailure("FT_Read( " + h + ", <array>, 1, 0 ) : FT_IO_ERROR"),
       .calls = {{"FT_Write", 1}, {"FT_Read", 1}}},
      {.name = "close_fails",
       .scenario = kOneFreeFT232R + "fail FT_Close 1 4\n",
       .err = CallFailure("FT_Close( " + h + " ) : FT_IO_ERROR"),
       .calls = {{"FT_Write", kBytesSent}, {"FT_Close", 1}}},

      // The echoed exchange: each step's message, and nothing sent after the
      // first byte that failed.
      {.name = "silent_target",
       .scenario = kOneFreeFT232R + "echo-stop 0\n",
       .err = "echo incorrect",
       .calls = {{"FT_Write", 1}, {"FT_Read", 1}}},
      {.name = "wrong_echo_in_the_password",
       .scenario = kOneFreeFT232R + "echo-wrong 3\n",
       .err = "echo incorrect",
       .calls = {{"FT_Write", 4}}},
      {.name = "password_refused",
       .scenario = kOneFreeFT232R + WrongPassword(),
       .err = "password not accepted",
       .calls = {{"FT_Write", 9}}},
      {.name = "silent_on_the_first_address_byte",
       .scenario = kOneFreeFT232R + "echo-stop 8\n",
       .err = "password not accepted",
       .calls = {{"FT_Write", 9}}},
      {.name = "wrong_echo_in_the_size",
       .scenario = kOneFreeFT232R + "echo-wrong 15\n",
       .err = "address not accepted",
       .calls = {{"FT_Write", 16}}},
      {.name = "silent_on_the_size",
       .scenario = kOneFreeFT232R + "echo-stop 12\n",
       .err = "address not accepted",
       .calls = {{"FT_Write", 13}}},
      {.name = "wrong_echo_for_the_tenth_data_byte",
       .scenario = kOneFreeFT232R + "echo-wrong 25\n",
       .err = "data load failure",
       .calls = {{"FT_Write", 26}}},
      {.name = "silent_on_the_last_data_byte",
       .scenario = kOneFreeFT232R + "echo-stop 55\n",
       .err = "data load failure",
       .calls = {{"FT_Write", kBytesSent}}},
      {.name = "first_byte_not_written",
       .scenario = kOneFreeFT232R + "short-write 1 0\n",
       .err = "echo incorrect",
       .calls = {{"FT_Write", 1}, {"FT_Read", 0}}},
      {.name = "address_byte_not_written",
       .scenario = kOneFreeFT232R + "short-write 10 0\n",
       .err = "password not accepted",
       .calls = {{"FT_Write", 10}, {"FT_Read", 9}}},
  };
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that itself contains the pattern
  // is not expanded again. For example, a folder path holding "{dir}" is left alone.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A parameterised fixture with no state of its own: each case makes its own scratch folder.
class RoadTest : public testing::TestWithParam<TRoadCase> {};

TEST_P(RoadTest, EndsWithItsExactTextAndStatus) {
  const TRoadCase& c = GetParam();
  TScratchFolder scratch;
  const std::filesystem::path& dir = scratch.Path();
  // "{file}" is replaced first, then "{dir}/" before the bare "{dir}". This way the slash after
  // "{dir}" becomes the program's separator ("\" under wine), and a bare "{dir}" becomes just the
  // folder.
  const auto fill = [&](std::string text) {
    const TProgram& program = TProgram::Get();
    const std::string folder = program.ProgramPath(dir);
    text = Replaced(text, "{file}", folder + program.Separator() + c.fileName);
    return Replaced(Replaced(text, "{dir}/", folder + program.Separator()), "{dir}", folder);
  };
  // HostName maps the program's Latin-1 name to the host's UTF-8 name for a Windows program. For
  // example, "d\xE9mo\xFF.srec" is stored as "d\xC3\xA9mo\xC3\xBF.srec".
  WriteFile(dir / TProgram::Get().HostName(c.fileName), c.file);
  WriteFile(dir / "scenario.txt", BaseScenario(dir / "record") + c.scenario);
  // The empty folder is made for every row but is used only by TLibrary::kNone, where the loader
  // then finds no driver library.
  std::filesystem::create_directory(dir / "no-library");

  TProgramRun run;
  for (const std::string& argument : c.arguments) run.arguments.push_back(fill(argument));
  run.scenarioFile = dir / "scenario.txt";
  // An empty libraryFolder keeps the simulator's folder, which is the TLibrary::kSimulator case.
  if (c.library == TLibrary::kPartial) run.libraryFolder = TProgram::Get().PartialSimFolder();
  if (c.library == TLibrary::kNone) run.libraryFolder = dir / "no-library";
  // The relative-path row depends on this working directory. Every other row passes absolute
  // paths.
  if (c.fromScratchFolder) run.workingDirectory = dir;
  const TChildResult result = TProgram::Get().Run(run);

  // A non-empty failure means the child could not start or was killed, so its streams prove
  // nothing and the case stops here.
  ASSERT_EQ(result.failure, "");
  EXPECT_EQ(result.exitStatus, c.status);
  EXPECT_EQ(result.out, "");
  // The expected text gets the same substitutions as the arguments, so a path appears in it
  // exactly as the program was given it.
  EXPECT_TRUE(MatchesWithArrays(result.err, fill(c.err)))
      << "stderr: \"" << result.err << "\"\nexpected: \"" << fill(c.err) << "\"";

  const TRunRecord record = ReadRunRecord(dir / "record");
  // touched reflects only whether calls.txt exists, which the simulator makes on its first call. A
  // false value therefore means no driver entry point was reached.
  if (c.driverUntouched) {
    EXPECT_FALSE(record.touched) << "the driver was asked before the file was read";
  }
  // A count of 0 shows that the program stopped before that step. A nonzero count pins how far it
  // got.
  for (const auto& [entryPoint, count] : c.calls) {
    EXPECT_EQ(record.Count(entryPoint), count) << entryPoint;
  }
  if (!c.recorded.empty()) {
    bool found = false;
    // The line must match in full, including the status and any trailing details such as "count=0"
    // or "handle=...".
    for (const TCall& call : record.calls) found = found || call.text == c.recorded;
    EXPECT_TRUE(found) << "no call \"" << c.recorded << "\"";
  }
  // On success the target must hold the full download, and the last recorded call must be a close.
  if (c.status == 0) {
    EXPECT_EQ(record.received, ExpectedDownload(c.base, c.image));
    ASSERT_FALSE(record.calls.empty());
    // rfind with position 0 only looks at the start of the text, so this is a prefix check.
    EXPECT_EQ(record.calls.back().text.rfind("FT_Close ", 0), 0u) << "the adapter was not closed last";
  } else {
    // On the failure road the adapter stays as it was: nothing closes it.
    for (const TCall& call : record.calls) {
      // Only a close that returned 0 counts. In close_fails, the failing close recorded as "-> 4"
      // is allowed.
      EXPECT_FALSE(call.text.rfind("FT_Close ", 0) == 0 && call.text.ends_with("-> 0"))
          << "closed on a failure: " << call.text;
    }
  }
}

// Each case is named after its row, and gtest requires these names to be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RoadTest, testing::ValuesIn(RoadCases()),
                         [](const testing::TestParamInfo<TRoadCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tavrin::e2e
