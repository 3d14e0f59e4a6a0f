// The error that reading and checking an S-record raise. Its text is the bare
// message.
#pragma once

#include <memory>
#include <string>

#include "common/object.h"

namespace tavrin {

class TSRecordException : public TObject {
 public:
  TAVRIN_CLASS_NAME(TSRecordException)

  TSRecordException() = default;

  static std::shared_ptr<TSRecordException> Create(std::string message);

  std::string ToString() const override { return _s; }

 private:
  std::string _s;
};

// Makes and raises a TSRecordException with the given message.
[[noreturn]] void RaiseSRecord(std::string message);

}  // namespace tavrin
