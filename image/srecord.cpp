/*
 * Keeps one S-record's type code, address and data, and turns it to and from a line.
 * CreateFromString fills the fields from ParseSRecordLine. ToString writes them back using the
 * type digit and address width that FindSRecordType gives. The setters check each change against
 * the type's address width and the data limit, raising through RaiseSRecord. Compare orders
 * records by address alone.
 */
#include "image/srecord.h"

#include "common/text.h"
#include "image/srecord_line.h"

namespace tavrin {

std::string TSRecord::ToString() const {
  const TSRecordType* type = FindSRecordType(_rt);
  return std::string{'S', type->digit} + _prvLenAddrDataChk(type->addressBytes);
}

std::string TSRecord::_prvLenAddrDataChk(int32_t n) const {
  // Example: type 3 (four address bytes) with 16 data bytes gives 4 + 16 + 1 = 21, written "15".
  uint8_t count = static_cast<uint8_t>(n + static_cast<int32_t>(_data.size()) + 1);
  uint32_t address = static_cast<uint32_t>(_addr);
  // All four address bytes enter the sum; those above n are 0 by the address rule.
  unsigned sum = count;
  for (int shift = 0; shift < 32; shift += 8) sum += (address >> shift) & 0xFF;
  std::string text = HexText(count, 2);
  // Example: n = 2 and address 0x1234 masks to 0x1234, written as four digits.
  uint32_t shown = n >= 4 ? address : address & ((1u << (8 * n)) - 1);
  text += HexText(shown, 2 * n);
  for (uint8_t byte : _data) {
    text += HexText(byte, 2);
    sum += byte;
  }
  // Example: a sum of 0x1C3 keeps 0xC3, and 255 - 0xC3 writes "3C".
  text += HexText(static_cast<uint8_t>(255 - (sum & 0xFF)), 2);
  return text;
}

int32_t TSRecord::Compare(const TObject& other) const {
  const auto* record = dynamic_cast<const TSRecord*>(&other);
  if (record == nullptr) return TObject::Compare(other);
  return CompareSRecordAddresses(Address(), record->Address());
}

int32_t TSRecord::SetRectype(int32_t code) {
  if (!IsRectype(code)) RaiseSRecord("Not A valid record type");
  // The current address must fit the new type, so a narrower type is refused while it does not.
  if (!IsValidAddressForRectype(_addr, code)) RaiseSRecord("Not a valid address for the current record type");
  _rt = code;
  return 0;
}

int32_t TSRecord::SetAddress(int32_t address) {
  if (!IsValidAddressForRectype(address, _rt)) RaiseSRecord("Not a valid address for the current record type");
  _addr = address;
  return 0;
}

int32_t TSRecord::SetData(const TBytes& bytes) {
  if (bytes.size() > kMaxData) RaiseSRecord("Too much data");
  _data = bytes;
  return 0;
}

std::shared_ptr<TSRecord> TSRecord::Create() { return std::make_shared<TSRecord>(); }

std::shared_ptr<TSRecord> TSRecord::CreateFromString(const std::string& line) {
  auto record = Create();
  // The type and address are set directly, not through the checking setters.
  TSRecordLine read = ParseSRecordLine(line, record->_data);
  record->_rt = read.rectype;
  record->_addr = read.address;
  return record;
}

int32_t TSRecord::IsRectype(int32_t code) { return FindSRecordType(code) != nullptr ? 1 : 0; }

int32_t TSRecord::IsValidAddressForRectype(int32_t address, int32_t code) {
  const TSRecordType* type = FindSRecordType(code);
  return type != nullptr && AddressFitsBytes(address, type->addressBytes) ? 1 : 0;
}

}  // namespace tavrin
