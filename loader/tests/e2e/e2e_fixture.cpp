/*
 * Helpers the end-to-end tests share. TScratchFolder makes a temporary folder with mkdtemp and
 * removes it when destroyed. There are whole-file reads and writes, and the S-record and base
 * scenario texts that each run's input is built from. ReadRunRecord parses the simulator's
 * calls.txt and received.bin into a TRunRecord. Setup problems are reported with gtest's
 * ADD_FAILURE rather than thrown, so the test goes on and fails at its end. RunTool runs a helper
 * tool through RunChild with the default stream set-up, which value-initialises to kUsual.
 */
#include "loader/tests/e2e/e2e_fixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "loader/boot_password.h"

namespace tavrin::e2e {

TScratchFolder::TScratchFolder() {
  // mkdtemp rewrites the six X characters inside the buffer itself, which is why pattern.data() is
  // passed and the same string is then kept as the path.
  std::string pattern = (std::filesystem::temp_directory_path() / "tavrinload-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  _path = pattern;
}

TScratchFolder::~TScratchFolder() {
  // The error_code overload is used so that a removal that fails cannot throw out of a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // The stream's state after the insertion covers both a file that could not be opened and a write
  // that failed.
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // A missing file inserts nothing, so the result is the empty string that the header promises.
  bytes << in.rdbuf();
  return bytes.str();
}

std::string SRecordLine(const std::string& type, int addressBytes, uint32_t address,
                        const TBytes& data) {
  // The count byte covers address, data and the checksum. For example, 6 data bytes with a 4-byte
  // address give 6 + 4 + 1 = 0x0B.
  TBytes body{static_cast<uint8_t>(data.size() + static_cast<size_t>(addressBytes) + 1)};
  // The address goes out most significant byte first. With addressBytes 2 the shifts are 8 and
  // then 0.
  for (int shift = 8 * (addressBytes - 1); shift >= 0; shift -= 8) {
    body.push_back(static_cast<uint8_t>(address >> shift));
  }
  body.insert(body.end(), data.begin(), data.end());
  unsigned sum = 0;
  for (uint8_t byte : body) sum += byte;
  // The checksum is the ones' complement of the low byte of the sum. For S7 at 0x1000, the body 05
  // 00 00 10 00 sums to 0x15, so the checksum is 0xEA and the line is "S70500001000EA".
  body.push_back(static_cast<uint8_t>(~sum));
  std::string line = type;
  char digits[3];
  for (uint8_t byte : body) {
    std::snprintf(digits, sizeof digits, "%02X", byte);
    line += digits;
  }
  return line + "\n";
}

std::string BaseScenario(const std::filesystem::path& recordFolder) {
  std::string password;
  char digits[3];
  // The password is written as two upper-case hex digits per byte, the same form that
  // WrongPassword inverts.
  for (uint8_t byte : kBootPassword) {
    std::snprintf(digits, sizeof digits, "%02X", byte);
    password += digits;
  }
  // A quoted scenario text escapes its backslashes, which a Windows path has.
  std::string folder;
  // Backslashes and quotes are escaped, so a Windows path such as Z:\tmp\x is written into the
  // quoted record line as Z:\\tmp\\x.
  for (const char c : TProgram::Get().ProgramPath(recordFolder)) {
    if (c == '\\' || c == '"') folder.push_back('\\');
    folder.push_back(c);
  }
  return "password " + password + "\nhandle-base 0x10000\nread-timeout-scale 0.01\nrecord \"" +
         folder + "\"\n";
}

std::string CallFailure(const std::string& text) { return "TFTDILibraryCallFailException : " + text; }

// The literal text before the first "<array>" must match exactly. After that, a run of characters
// is taken greedily that are hex digits and not lower case, that is 0-9 and A-F. At least 8 are
// required, and the remainders are then matched recursively, so each further placeholder is
// handled the same way.
bool MatchesWithArrays(const std::string& text, const std::string& expected) {
  const std::string placeholder = "<array>";
  const size_t at = expected.find(placeholder);
  if (at == std::string::npos) return text == expected;
  if (text.compare(0, at, expected, 0, at) != 0) return false;
  size_t digits = 0;
  while (at + digits < text.size() && std::isxdigit(static_cast<unsigned char>(text[at + digits])) &&
         !std::islower(static_cast<unsigned char>(text[at + digits]))) {
    ++digits;
  }
  return digits >= 8 &&
         MatchesWithArrays(text.substr(at + digits), expected.substr(at + placeholder.size()));
}

// The entry point is matched with its following blank, so "FT_SetBitMode" counts only lines whose
// first word is exactly that name.
int TRunRecord::Count(const std::string& entryPoint) const {
  int count = 0;
  for (const TCall& call : calls) {
    if (call.text.compare(0, entryPoint.size() + 1, entryPoint + " ") == 0) ++count;
  }
  return count;
}

TRunRecord ReadRunRecord(const std::filesystem::path& recordFolder) {
  TRunRecord record;
  // The simulator makes its record when it is first called.
  record.touched = std::filesystem::exists(recordFolder / "calls.txt");
  std::istringstream lines(ReadFile(recordFolder / "calls.txt"));
  // Each line is "<ms> <text>". Without a blank, find gives npos, npos + 1 wraps to 0, and the
  // text becomes the whole line.
  for (std::string line; std::getline(lines, line);) {
    const size_t blank = line.find(' ');
    record.calls.push_back({std::stod(line.substr(0, blank)), line.substr(blank + 1)});
  }
  const std::string received = ReadFile(recordFolder / "received.bin");
  record.received.assign(received.begin(), received.end());
  return record;
}

// The base is cast to uint32_t, so a negative base goes out as its two's complement: -2 becomes FF
// FF FF FE.
TBytes ExpectedDownload(int32_t base, const TBytes& image) {
  TBytes bytes(kBootPassword.begin(), kBootPassword.end());
  for (const uint32_t value : {static_cast<uint32_t>(base), static_cast<uint32_t>(image.size())}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
  }
  bytes.insert(bytes.end(), image.begin(), image.end());
  return bytes;
}

void RunTool(const std::vector<std::string>& argv) {
  TChildRun run;
  run.argv = argv;
  const TChildResult result = RunChild(run);
  // ASSERT_EQ returns only from RunTool. A caller that must stop after a failed tool has to check
  // HasFatalFailure itself.
  ASSERT_EQ(result.exitStatus, 0) << argv[0] << ": " << result.failure << result.err;
}

}  // namespace tavrin::e2e
