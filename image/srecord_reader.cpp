#include "image/srecord_reader.h"

#include <algorithm>
#include <cstdint>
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
constexpr int64_t kMaxSpan = std::numeric_limits<int32_t>::max();

// A record's bytes are kept in one array for all records: a file of a million
// lines keeps no object and no allocation per line. Lengths are saturated: a
// record that long spans more than an image may, and is refused before its
// bytes are used.
uint32_t SaturatedLength(uint64_t length) { return static_cast<uint32_t>(std::min<uint64_t>(length, UINT32_MAX)); }

struct TDataRecord {
  uint64_t begin;
  uint32_t length;
  int32_t address;
};

// While the records rise in address order, a record's bytes lie at its
// address less the first record's address.
struct TOrderedRecord {
  int32_t address;
  uint32_t length;
};

// The data records of a file, in file order, and their bytes. Files nearly
// always list their records in rising address order without overlaps; while
// a file does, the bytes are kept as the image itself, gaps filled, so that
// the image needs no second store.
class TRecordList {
 public:
  // Room for the data of the rest of the stream, two characters a byte, and
  // for its records, guessing lines of 48 characters. Only a hint: unused room
  // is address space, not memory, and without it the arrays grow as they must.
  void Reserve(const TByteStream& stream) {
    uint64_t rest = static_cast<uint64_t>(stream.Size() - stream.Position());
    try {
      _data.reserve(static_cast<size_t>(std::min<uint64_t>(rest / 2, _data.max_size())));
      _ordered.reserve(static_cast<size_t>(std::min<uint64_t>(rest / 48, _ordered.max_size())));
    } catch (const std::bad_alloc&) {
    }
  }

  // The parser appends each record's bytes here, then calls Add.
  TBytes& Data() { return _data; }

  // Takes the record whose bytes were appended to Data() from begin on.
  void Add(int32_t address, size_t begin) {
    uint64_t length = _data.size() - begin;
    if (_inOrder && _prvKeepInOrder(address, begin, length)) {
      _ordered.push_back({address, SaturatedLength(length)});
      return;
    }
    if (_inOrder) _prvLeaveOrder();
    _records.push_back({begin, SaturatedLength(length), address});
  }

  std::shared_ptr<TImage> BuildImage();

 private:
  bool _prvKeepInOrder(int32_t address, size_t& begin, uint64_t length);
  void _prvLeaveOrder();

  TBytes _data;
  bool _inOrder = true;
  std::vector<TOrderedRecord> _ordered;  // while in order
  std::vector<TDataRecord> _records;     // once out of order, all of them
};

// Whether the record still continues the image that _data holds, filling the
// gap before it if so.
bool TRecordList::_prvKeepInOrder(int32_t address, size_t& begin, uint64_t length) {
  int64_t base = _ordered.empty() ? address : _ordered.front().address;
  int64_t end = base + static_cast<int64_t>(begin);
  if (address < end || address + static_cast<int64_t>(length) - base > kMaxSpan) return false;
  size_t gap = static_cast<size_t>(address - end);
  if (gap > 0) {
    _data.insert(_data.begin() + static_cast<ptrdiff_t>(begin), gap, kFill);
    begin += gap;
  }
  return true;
}

void TRecordList::_prvLeaveOrder() {
  _inOrder = false;
  if (_ordered.empty()) return;
  int64_t base = _ordered.front().address;
  _records.reserve(_ordered.size() + 1);
  for (const TOrderedRecord& record : _ordered)
    _records.push_back({static_cast<uint64_t>(record.address - base), record.length, record.address});
  std::vector<TOrderedRecord>().swap(_ordered);
}

bool Before(const TDataRecord& a, const TDataRecord& b) {
  return CompareSRecordAddresses(a.address, b.address) < 0;
}

std::shared_ptr<TImage> TRecordList::BuildImage() {
  if (_inOrder) {
    if (_ordered.empty()) RaiseRuntime("No S3 record found");
    return TImage::CreateFromBytes(std::move(_data), _ordered.front().address);
  }

  std::stable_sort(_records.begin(), _records.end(), Before);
  int64_t low = _records.front().address;
  int64_t high = low;
  for (const TDataRecord& record : _records)
    high = std::max(high, record.address + static_cast<int64_t>(record.length));
  // Records from 0x80000000 upward sort first, so records on both sides of
  // 0x7FFFFFFF also come out here as a span beyond an Int.
  if (high - low > kMaxSpan) RaiseRuntime("Address range too large");

  auto image = TImage::Create(static_cast<int32_t>(high - low), static_cast<int32_t>(low), kFill);
  for (const TDataRecord& record : _records) {
    image->SetAddress(record.address);
    image->SetNextBytes({_data.data() + record.begin, record.length});
  }
  image->SetAddress(image->Base());
  return image;
}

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
void CollectDataRecords(TLineReader& lines, TRecordList& records) {
  for (;;) {
    std::string_view line = lines.ReadLine();
    bool last = lines.AtEnd();
    if (last && HoldsOnlyBlanks(line)) return;
    TBytes& data = records.Data();
    size_t begin = data.size();
    TSRecordLine record = ParseSRecordLine(line, data);
    if (record.rectype == TSRecord::S7) {
      data.resize(begin);
      return;
    }
    if (record.rectype != TSRecord::S3) RaiseRuntime("Unsupported record type");
    records.Add(record.address, begin);
    if (last) return;
  }
}

}  // namespace

std::shared_ptr<TImage> ReadSRecordImage(TByteStream& stream) {
  try {
    TLineReader lines(stream);
    SkipToHeader(lines);
    TRecordList records;
    records.Reserve(stream);
    CollectDataRecords(lines, records);
    return records.BuildImage();
  } catch (const std::bad_alloc&) {
    RaiseRuntime("Out of memory");
  }
}

}  // namespace tavrin
