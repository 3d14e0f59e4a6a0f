// An S3 line for the given address and data, as the record type writes it,
// without a line end.
#pragma once

#include <cstdint>
#include <string>

#include "image/srecord.h"

namespace tavrin {

inline std::string S3Line(uint32_t address, const TBytes& data) {
  auto record = TSRecord::Create();
  record->SetRectype(TSRecord::S3);
  record->SetAddress(static_cast<int32_t>(address));
  record->SetData(data);
  return record->ToString();
}

}  // namespace tavrin
