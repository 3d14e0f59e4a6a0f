// Reads the input as one S-record line. The reading must agree with the plain
// model: refused with the same one of its three messages, or accepted as the
// same type, address and data. An accepted record must write itself back as a
// line that reads as that record again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/text.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/srecord_model.h"
#include "image/srecord.h"

namespace tavrin::fuzz {
namespace {

constexpr const char* kLineMessages[] = {"Invalid Length", "Unsupported RecType", "Bad Checksum"};

bool IsLineMessage(const std::string& message) {
  for (const char* known : kLineMessages)
    if (message == known) return true;
  return false;
}

void ExpectRecord(const TSRecord& record, const TModelRecord& expected, const std::string& what) {
  if (record.Rectype() != expected.rectype)
    Fail(what + ": type " + DecimalText(record.Rectype()) + ", expected " + DecimalText(expected.rectype));
  if (record.Address() != expected.address)
    Fail(what + ": address " + HexText8(static_cast<uint32_t>(record.Address())) + ", expected " +
         HexText8(static_cast<uint32_t>(expected.address)));
  if (record.Data() != expected.data)
    Fail(what + ": " + DecimalText(static_cast<int64_t>(record.Data().size())) + " data bytes, expected " +
         DecimalText(static_cast<int64_t>(expected.data.size())) + " (or they differ in value)");
}

// The record the line reads as, or nullptr with the message it raised.
std::shared_ptr<TSRecord> Read(const std::string& line, std::string& error) {
  try {
    return TSRecord::CreateFromString(line);
  } catch (const TSRecordException& raised) {
    error = raised.ToString();
  } catch (const TObject& raised) {
    Fail("reading a line raised " + raised.ClassName() + ": " + raised.ToString());
  } catch (...) {
    Fail("reading a line raised something that is not one of the system's errors");
  }
  return nullptr;
}

}  // namespace
}  // namespace tavrin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrin;
  using namespace tavrin::fuzz;
  const std::string line(reinterpret_cast<const char*>(data), size);
  const TModelLine expected = ModelReadLine(line);

  std::string error;
  std::shared_ptr<TSRecord> record = Read(line, error);
  if (record == nullptr) {
    if (!IsLineMessage(error)) Fail("refused with an unknown message \"" + error + "\"");
    if (error != expected.error)
      Fail("refused with \"" + error + "\", expected " +
           (expected.error.empty() ? std::string("a record") : "\"" + expected.error + "\""));
    return 0;
  }
  if (!expected.error.empty()) Fail("accepted, expected \"" + expected.error + "\"");
  ExpectRecord(*record, expected.record, "read");

  const std::string written = record->ToString();
  std::shared_ptr<TSRecord> again = Read(written, error);
  if (again == nullptr) Fail("the written line " + LastChars(written, 80) + " is refused with \"" + error + "\"");
  ExpectRecord(*again, expected.record, "read back from ..." + LastChars(written, 80));
  return 0;
}
