// Reads the input as an S-record file, handed over whole and in small blocks.
// The reading must agree with the plain model: the same error class and text,
// or an image with the model's base and size, its cursor on the first byte,
// each record's bytes at its address and 255 elsewhere.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/byte_stream.h"
#include "common/text.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/srecord_model.h"
#include "image/srecord_reader.h"

namespace tavrin::fuzz {
namespace {

// Images up to this size are compared byte by byte.
constexpr int64_t kMaxLaidOut = int64_t{4} << 20;
// A good file whose image is larger than this is left to the model: reading
// it would spend the run on filling memory. A refused file is read whatever
// the span it names, since it must be refused before any image is made; the
// fuzz run's limit on a single allocation catches one that is not.
constexpr int64_t kMaxRead = int64_t{16} << 20;

std::string Quoted(const std::string& error) { return error.empty() ? "an image" : "\"" + error + "\""; }

void CheckImage(TImage& image, const TModelImage& expected) {
  if (image.Base() != expected.base)
    Fail("base " + HexText8(static_cast<uint32_t>(image.Base())) + ", expected " +
         HexText8(static_cast<uint32_t>(expected.base)));
  if (image.Size() != expected.size)
    Fail("size " + DecimalText(image.Size()) + ", expected " + DecimalText(expected.size));
  if (image.Address() != image.Base())
    Fail("cursor at " + HexText8(static_cast<uint32_t>(image.Address())) + ", not on the first byte");
  if (!expected.laidOut) return;
  for (size_t i = 0; i < expected.bytes.size(); ++i) {
    uint8_t byte = image.GetNext();
    if (byte != expected.bytes[i])
      Fail("byte at " + HexText8(static_cast<uint32_t>(expected.base) + static_cast<uint32_t>(i)) + " is " +
           HexText(byte, 2) + ", expected " + HexText(expected.bytes[i], 2));
  }
}

void CheckReading(const std::string& file, size_t blockSize, const TModelImage& expected) {
  std::shared_ptr<TImage> image;
  std::string error;
  try {
    TMemoryStream stream(file, blockSize);
    image = ReadSRecordImage(stream);
  } catch (const TObject& raised) {
    error = raised.ClassName() + ": " + raised.ToString();
  } catch (...) {
    Fail("reading raised something that is not one of the system's errors");
  }
  if (error != expected.error)
    Fail("in blocks of " + DecimalText(static_cast<int64_t>(blockSize)) + ": " + Quoted(error) + ", expected " +
         Quoted(expected.error));
  if (image != nullptr) CheckImage(*image, expected);
}

}  // namespace
}  // namespace tavrin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrin::fuzz;
  const std::string file(reinterpret_cast<const char*>(data), size);
  const TModelImage expected = ModelReadFile(file, kMaxLaidOut);
  if (expected.error.empty() && expected.size > kMaxRead) return 0;
  CheckReading(file, 0, expected);
  // Lines that run across blocks take another road through the line reader.
  if (expected.laidOut || !expected.error.empty()) CheckReading(file, 1 + size % 7, expected);
  return 0;
}
