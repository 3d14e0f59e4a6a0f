/*
 * Builds TSRecordException objects whose text is the message alone, and raises them through the
 * common Raise helper.
 */
#include "image/srecord_exception.h"

namespace tavrin {

std::shared_ptr<TSRecordException> TSRecordException::Create(std::string message) {
  auto error = std::make_shared<TSRecordException>();
  error->_s = std::move(message);
  return error;
}

void RaiseSRecord(std::string message) { Raise(TSRecordException::Create(std::move(message))); }

}  // namespace tavrin
