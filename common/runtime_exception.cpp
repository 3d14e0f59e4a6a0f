/*
 * Makes shared TRuntimeException objects, and raises one as a TRuntimeException copy.
 */
#include "common/runtime_exception.h"

namespace tavrin {

std::shared_ptr<TRuntimeException> TRuntimeException::Create(std::string text) {
  return std::make_shared<TRuntimeException>(std::move(text));
}

void RaiseRuntime(std::string text) { Raise(TRuntimeException::Create(std::move(text))); }

}  // namespace tavrin
