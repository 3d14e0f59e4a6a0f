// What the end-to-end tests share: a scratch folder per run, the scenario
// text that every run starts from, S-record lines, and the simulator's
// record of a run read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "loader/tests/e2e/program.h"

namespace tavrin::e2e {

// A fresh folder under the system's temporary folder, removed at the end.
class TScratchFolder {
 public:
  TScratchFolder();
  ~TScratchFolder();
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// The file's bytes; empty when it does not exist.
std::string ReadFile(const std::filesystem::path& path);

// One S-record line, its count and checksum worked out.
std::string SRecordLine(const std::string& type, int addressBytes, uint32_t address,
                        const TBytes& data);

// A free FT232R at driver index 0.
inline const std::string kOneFreeFT232R = "device 5 0 \"TV000001\" \"FT232R USB UART\"\n";

// The scenario lines every run starts with: the build's boot password, the
// handle that the call texts show, a read time-out scaled down so that a
// silent target costs 5 ms instead of 500, and the record in recordFolder.
std::string BaseScenario(const std::filesystem::path& recordFolder);

// The handle of driver index 0 in the call texts.
inline constexpr const char* kHandle0 = "$00010000";

// The full text of a failed driver call, from its call text and status name.
std::string CallFailure(const std::string& text);

// Whether text is expected with each "<array>" standing for 8 or more
// upper-case hexadecimal digits: the identity of a byte array, which changes
// from run to run.
bool MatchesWithArrays(const std::string& text, const std::string& expected);

struct TCall {
  double ms;
  // The line without its time stamp, e.g. "FT_SetBaudRate $00010000 9600 -> 0".
  std::string text;
};

struct TRunRecord {
  // Whether the simulated driver was called at all.
  bool touched = false;
  std::vector<TCall> calls;
  TBytes received;

  int Count(const std::string& entryPoint) const;
};

TRunRecord ReadRunRecord(const std::filesystem::path& recordFolder);

// The bytes the target must receive for an image: password, base and size
// most significant byte first, then the image.
TBytes ExpectedDownload(int32_t base, const TBytes& image);

// Runs a tool the tests use to make or check files independently of the
// program, e.g. objcopy; fails the test when it does not exit 0.
void RunTool(const std::vector<std::string>& argv);

}  // namespace tavrin::e2e
