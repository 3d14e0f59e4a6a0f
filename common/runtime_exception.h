// The plain run-time error: a text and nothing else. Its text is printed as
// it stands, with no class name in front.
#pragma once

#include <memory>
#include <string>

#include "common/object.h"

namespace tavrin {

class TRuntimeException : public TObject {
 public:
  TAVRIN_CLASS_NAME(TRuntimeException)

  explicit TRuntimeException(std::string text) : error(std::move(text)) {}

  static std::shared_ptr<TRuntimeException> Create(std::string text);

  std::string ToString() const override { return error; }

  std::string error;
};

// Makes and raises a plain run-time error with the given text.
[[noreturn]] void RaiseRuntime(std::string text);

}  // namespace tavrin
