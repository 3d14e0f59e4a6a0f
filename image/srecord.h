// One Motorola S-record: a record type, an address and a run of data bytes,
// read from and written to one line of text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/bytes.h"
#include "common/object.h"
#include "image/srecord_exception.h"
#include "image/srecord_types.h"

namespace tavrin {

// The order of two record addresses, taken as signed 32-bit values: 1, -1 or 0.
inline int32_t CompareSRecordAddresses(int32_t a, int32_t b) { return a > b ? 1 : (a < b ? -1 : 0); }

class TSRecord : public TObject {
 public:
  TAVRIN_CLASS_NAME(TSRecord)

  static constexpr int32_t S0 = srecord_type::S0;
  static constexpr int32_t S1 = srecord_type::S1;
  static constexpr int32_t S2 = srecord_type::S2;
  static constexpr int32_t S3 = srecord_type::S3;
  static constexpr int32_t S7 = srecord_type::S7;
  static constexpr int32_t S8 = srecord_type::S8;
  static constexpr int32_t S9 = srecord_type::S9;

  TSRecord() = default;

  // The record as one line, without a line end.
  std::string ToString() const override;
  // Orders records by address alone. Another kind of object is ordered as the
  // root class orders objects.
  int32_t Compare(const TObject& other) const override;

  virtual int32_t Rectype() const { return _rt; }
  // Raises when the code is not a record type, or the address does not fit it.
  virtual int32_t SetRectype(int32_t code);
  virtual int32_t Address() const { return _addr; }
  // Raises when the address does not fit the record's type.
  virtual int32_t SetAddress(int32_t address);
  // A copy of the data bytes.
  virtual TBytes Data() const { return _data; }
  // Raises when given more than kMaxData bytes.
  virtual int32_t SetData(const TBytes& bytes);

  static std::shared_ptr<TSRecord> Create();
  // Reads one line; raises TSRecordException when it is malformed.
  static std::shared_ptr<TSRecord> CreateFromString(const std::string& line);
  static int32_t IsRectype(int32_t code);
  static int32_t IsValidAddressForRectype(int32_t address, int32_t code);

  static constexpr size_t kMaxData = 192;

 private:
  // The line after its prefix: count, address of n bytes, data, checksum.
  virtual std::string _prvLenAddrDataChk(int32_t n) const;

  int32_t _rt = S0;
  int32_t _addr = 0;
  TBytes _data;
};

}  // namespace tavrin
