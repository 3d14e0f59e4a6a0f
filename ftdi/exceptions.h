// The errors of the FTDI layer. Each carries one finished text: its own class
// name, " : " and the message of the operation that raised it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/object.h"

namespace tavrin {

// Root of the family; every concrete class provides its own
// Create(message) answering an object of that very class.
class IFTDIException : public TObject {
 public:
  TAVRIN_CLASS_NAME(IFTDIException)

 protected:
  IFTDIException() = default;
};

class TFTDIException : public IFTDIException {
 public:
  TAVRIN_CLASS_NAME(TFTDIException)

  static std::shared_ptr<TFTDIException> Create(const std::string& message);
  // Writes the exception's own class name, " : " and the message into _s,
  // replacing what was there. Shared by every leaf class.
  static int32_t _create(TFTDIException& exception, const std::string& message);

  // The finished text; empty until _create has run.
  std::string ToString() const override { return _s; }

 private:
  std::string _s;
};

// An adapter object was asked for a device-list entry already marked open.
class TFTDIOpenNodeException : public TFTDIException {
 public:
  TAVRIN_CLASS_NAME(TFTDIOpenNodeException)
  static std::shared_ptr<TFTDIOpenNodeException> Create(const std::string& message);
};

// A device-list entry with a flag bit other than open and high speed.
class TFTDIBadFlagsException : public TFTDIException {
 public:
  TAVRIN_CLASS_NAME(TFTDIBadFlagsException)
  static std::shared_ptr<TFTDIBadFlagsException> Create(const std::string& message);
};

// A device-list entry with an index the layer does not accept.
class TFTDIBadIndexException : public TFTDIException {
 public:
  TAVRIN_CLASS_NAME(TFTDIBadIndexException)
  static std::shared_ptr<TFTDIBadIndexException> Create(const std::string& message);
};

// A driver call of an adapter operation answered a failure status.
class TFTDILibraryCallFailException : public TFTDIException {
 public:
  TAVRIN_CLASS_NAME(TFTDILibraryCallFailException)
  static std::shared_ptr<TFTDILibraryCallFailException> Create(const std::string& message);
};

// The driver library could not be loaded while an adapter object was made.
class TFTDILibraryLoadFailException : public TFTDIException {
 public:
  TAVRIN_CLASS_NAME(TFTDILibraryLoadFailException)
  static std::shared_ptr<TFTDILibraryLoadFailException> Create(const std::string& message);
};

}  // namespace tavrin
