#include "image/srecord_reader.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "common/runtime_exception.h"
#include "image/line_reader.h"
#include "image/srecord.h"
#include "image/srecord_line.h"

namespace tavrin {
namespace {

constexpr uint8_t kFill = 255;

// A data record whose bytes lie at [begin, end) of the shared data array: a
// file of a million lines keeps no object and no allocation per line.
struct TDataRecord {
  int32_t address;
  size_t begin;
  size_t end;
};

bool HoldsOnlyBlanks(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<uint8_t>(c) <= 32; });
}

void SkipToHeader(TLineReader& lines) {
  TBytes unused;
  for (;;) {
    std::string_view line = lines.ReadLine();
    // The line that reaches the end is never taken for the header.
    if (lines.AtEnd()) RaiseRuntime("No S0 record found");
    unused.clear();
    if (ParseSRecordLine(line, unused).rectype == TSRecord::S0) return;
  }
}

// Every line after the header is a record, the last one too unless it is
// blank: a file cut short, or without its S7 line, must not load as if whole.
void CollectDataRecords(TLineReader& lines, std::vector<TDataRecord>& records, TBytes& data) {
  for (;;) {
    std::string_view line = lines.ReadLine();
    bool last = lines.AtEnd();
    if (last && HoldsOnlyBlanks(line)) return;
    size_t begin = data.size();
    TSRecordLine record = ParseSRecordLine(line, data);
    if (record.rectype == TSRecord::S7) {
      data.resize(begin);
      return;
    }
    if (record.rectype != TSRecord::S3) RaiseRuntime("Unsupported record type");
    records.push_back({record.address, begin, data.size()});
    if (last) return;
  }
}

bool Before(const TDataRecord& a, const TDataRecord& b) {
  return CompareSRecordAddresses(a.address, b.address) < 0;
}

std::shared_ptr<TImage> BuildImage(std::vector<TDataRecord>& records, const TBytes& data) {
  if (records.empty()) RaiseRuntime("No S3 record found");
  // Files are nearly always in address order already; the check is cheaper
  // than a merge sort that moves nothing.
  if (!std::is_sorted(records.begin(), records.end(), Before))
    std::stable_sort(records.begin(), records.end(), Before);

  int64_t low = records.front().address;
  int64_t high = low;
  for (const TDataRecord& record : records)
    high = std::max(high, record.address + static_cast<int64_t>(record.end - record.begin));
  // Records from 0x80000000 upward sort first, so records on both sides of
  // 0x7FFFFFFF also come out here as a span beyond an Int.
  if (high - low > std::numeric_limits<int32_t>::max()) RaiseRuntime("Address range too large");

  auto image = TImage::Create(static_cast<int32_t>(high - low), static_cast<int32_t>(low), kFill);
  for (const TDataRecord& record : records) {
    image->SetAddress(record.address);
    for (size_t i = record.begin; i < record.end; ++i) image->SetNext(data[i]);
  }
  image->SetAddress(image->Base());
  return image;
}

}  // namespace

std::shared_ptr<TImage> ReadSRecordImage(TByteStream& stream) {
  try {
    TLineReader lines(stream);
    SkipToHeader(lines);
    std::vector<TDataRecord> records;
    TBytes data;
    CollectDataRecords(lines, records, data);
    return BuildImage(records, data);
  } catch (const std::bad_alloc&) {
    RaiseRuntime("Out of memory");
  }
}

}  // namespace tavrin
