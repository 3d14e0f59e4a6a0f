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

// A record's length as kept: saturated, since a record that long spans more
// than an image may, and is refused before its bytes are used.
uint32_t SaturatedLength(uint64_t length) { return static_cast<uint32_t>(std::min<uint64_t>(length, UINT32_MAX)); }

// Records of one length that follow each other without a gap, as nearly
// every file writes them: a file of a million lines keeps a handful of runs.
struct TRun {
  int32_t address;  // of the first record
  uint32_t length;  // of each record
  uint64_t count;

  int64_t End() const { return address + static_cast<int64_t>(length) * static_cast<int64_t>(count); }
};

// Bytes to write at an address, taken from the record list's data.
struct TBlock {
  uint64_t begin;
  int32_t address;
  uint32_t length;
};

bool Before(const TBlock& a, const TBlock& b) { return CompareSRecordAddresses(a.address, b.address) < 0; }

// The data records of a file, in file order: their bytes one after the other
// in one array, and the records as runs. Nothing here grows with the span of
// the addresses, so a small file that asks for a huge image costs nothing
// before it is refused: the image is made once, after the whole file has
// been read and its span found to fit.
class TRecordList {
 public:
  // Room for the data of the rest of the stream, two characters a byte. Only
  // a hint: unused room is address space, not memory, and without it the
  // array grows as it must.
  void Reserve(const TByteStream& stream) {
    uint64_t rest = static_cast<uint64_t>(stream.Size() - stream.Position());
    try {
      _data.reserve(static_cast<size_t>(std::min<uint64_t>(rest / 2, _data.max_size())));
    } catch (const std::bad_alloc&) {
    }
  }

  // The parser appends each record's bytes here, then calls Add.
  TBytes& Data() { return _data; }

  // Takes the record whose bytes were appended to Data() from begin on.
  void Add(int32_t address, size_t begin) {
    const uint32_t length = SaturatedLength(_data.size() - begin);
    if (!_runs.empty()) {
      TRun& last = _runs.back();
      const int64_t end = last.End();
      if (address < end) _rising = false;
      if (address != end) _contiguous = false;
      if (address == end && length == last.length) {
        ++last.count;
        return;
      }
    }
    _runs.push_back({address, length, 1});
  }

  std::shared_ptr<TImage> BuildImage();

 private:
  std::vector<TBlock> _prvBlocksInWritingOrder() const;

  TBytes _data;
  std::vector<TRun> _runs;
  // Every record starts at or after the end of the one before it: the file
  // order is the address order and nothing overlaps.
  bool _rising = true;
  // Every record starts exactly where the one before it ends: the data is the
  // image.
  bool _contiguous = true;
};

// Records that rise are written run by run. Otherwise each record is written
// by itself, sorted by address with those of one address in file order, so
// that where records overlap the later-sorted one wins.
std::vector<TBlock> TRecordList::_prvBlocksInWritingOrder() const {
  std::vector<TBlock> blocks;
  uint64_t begin = 0;
  for (const TRun& run : _runs) {
    if (_rising) {
      // Within the image's span, so the run's length fits.
      const uint64_t length = static_cast<uint64_t>(run.End() - run.address);
      blocks.push_back({begin, run.address, static_cast<uint32_t>(length)});
      begin += length;
      continue;
    }
    for (uint64_t i = 0; i < run.count; ++i) {
      blocks.push_back({begin, static_cast<int32_t>(run.address + static_cast<int64_t>(i * run.length)), run.length});
      begin += run.length;
    }
  }
  if (!_rising) std::stable_sort(blocks.begin(), blocks.end(), Before);
  return blocks;
}

std::shared_ptr<TImage> TRecordList::BuildImage() {
  if (_runs.empty()) RaiseRuntime("No S3 record found");

  int64_t low = _runs.front().address;
  int64_t high = _runs.back().End();
  for (const TRun& run : _runs) {
    low = std::min<int64_t>(low, run.address);
    high = std::max(high, run.End());
  }
  // Records from 0x80000000 upward sort first, so records on both sides of
  // 0x7FFFFFFF also come out here as a span beyond an Int.
  if (high - low > kMaxSpan) RaiseRuntime("Address range too large");
  const auto base = static_cast<int32_t>(low);
  if (_contiguous) return TImage::CreateFromBytes(std::move(_data), base);

  // Before the image: running out of memory here is not the image's fault.
  const std::vector<TBlock> blocks = _prvBlocksInWritingOrder();
  auto image = TImage::Create(static_cast<int32_t>(high - low), base, kFill);
  for (const TBlock& block : blocks) {
    image->SetAddress(block.address);
    image->SetNextBytes({_data.data() + block.begin, block.length});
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
