// The S-record types this system knows, as codes of the type digit plus one
// (S0 is 1). S4, S5 and S6 are not among them.
#pragma once

#include <cstdint>

namespace tavrin {

namespace srecord_type {
inline constexpr int32_t S0 = 1;  // header
inline constexpr int32_t S1 = 2;  // data, 16-bit address
inline constexpr int32_t S2 = 3;  // data, 24-bit address
inline constexpr int32_t S3 = 4;  // data, 32-bit address
inline constexpr int32_t S7 = 8;  // end, 32-bit start address
inline constexpr int32_t S8 = 9;  // end, 24-bit start address
inline constexpr int32_t S9 = 10;  // end, 16-bit start address
}  // namespace srecord_type

struct TSRecordType {
  int32_t code;
  char digit;            // the second character of the line, after 'S'
  int32_t addressBytes;  // the address field holds twice as many digits
};

inline constexpr TSRecordType kSRecordTypes[] = {
    {srecord_type::S0, '0', 2}, {srecord_type::S1, '1', 2}, {srecord_type::S2, '2', 3},
    {srecord_type::S3, '3', 4}, {srecord_type::S7, '7', 4}, {srecord_type::S8, '8', 3},
    {srecord_type::S9, '9', 2},
};

// The type with that code, or nullptr.
inline const TSRecordType* FindSRecordType(int32_t code) {
  for (const TSRecordType& type : kSRecordTypes)
    if (type.code == code) return &type;
  return nullptr;
}

// The type whose line starts with 'S' and that digit, or nullptr.
inline const TSRecordType* FindSRecordTypeByDigit(char digit) {
  for (const TSRecordType& type : kSRecordTypes)
    if (type.digit == digit) return &type;
  return nullptr;
}

// Whether an address fits a field of that many bytes: the bytes above it are 0.
inline bool AddressFitsBytes(int32_t address, int32_t addressBytes) {
  return addressBytes >= 4 || (static_cast<uint32_t>(address) >> (8 * addressBytes)) == 0;
}

}  // namespace tavrin
