/*
 * Builds the FTDI exceptions. Each Create makes an object of its own class through Filled, and the
 * shared _create then writes its text, so TFTDIBadIndexException::Create("33") reads
 * "TFTDIBadIndexException : 33".
 */
#include "ftdi/exceptions.h"

namespace tavrin {

namespace {

template <class E>
std::shared_ptr<E> Filled(const std::string& message) {
  auto exception = std::make_shared<E>();
  TFTDIException::_create(*exception, message);
  return exception;
}

}  // namespace

int32_t TFTDIException::_create(TFTDIException& exception, const std::string& message) {
  // ClassName names the class the object was made as, so each leaf's text starts with its own
  // name; the message is appended unchanged.
  exception._s = exception.ClassName() + " : " + message;
  return 0;
}

std::shared_ptr<TFTDIException> TFTDIException::Create(const std::string& message) {
  return Filled<TFTDIException>(message);
}

std::shared_ptr<TFTDIOpenNodeException> TFTDIOpenNodeException::Create(const std::string& message) {
  return Filled<TFTDIOpenNodeException>(message);
}

std::shared_ptr<TFTDIBadFlagsException> TFTDIBadFlagsException::Create(const std::string& message) {
  return Filled<TFTDIBadFlagsException>(message);
}

std::shared_ptr<TFTDIBadIndexException> TFTDIBadIndexException::Create(const std::string& message) {
  return Filled<TFTDIBadIndexException>(message);
}

std::shared_ptr<TFTDILibraryCallFailException> TFTDILibraryCallFailException::Create(
    const std::string& message) {
  return Filled<TFTDILibraryCallFailException>(message);
}

std::shared_ptr<TFTDILibraryLoadFailException> TFTDILibraryLoadFailException::Create(
    const std::string& message) {
  return Filled<TFTDILibraryLoadFailException>(message);
}

}  // namespace tavrin
