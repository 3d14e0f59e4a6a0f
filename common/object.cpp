/*
 * Gives TObject its default text, which is the class name, and an ordering by storage address.
 */
#include "common/object.h"

#include <functional>

namespace tavrin {

std::string TObject::ToString() const { return ClassName(); }

int32_t TObject::Compare(const TObject& other) const {
  // std::less gives a total order even for unrelated objects.
  std::less<const TObject*> before;
  if (before(this, &other)) return -1;
  if (before(&other, this)) return 1;
  return 0;
}

}  // namespace tavrin
