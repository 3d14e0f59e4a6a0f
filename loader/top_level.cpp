/*
 * Turns the road's outcome into a status: 0 on return, otherwise one report and -1.
 */
#include "loader/top_level.h"

#include <new>
#include <string>

#include "common/object.h"

namespace tavrin {
namespace {

constexpr int32_t kFailureStatus = -1;

}  // namespace

int32_t RunReported(const std::function<void()>& road,
                    const std::function<void(std::string_view)>& report) {
  try {
    road();
    return 0;
  } catch (const TObject& error) {
    // A throw from inside this handler would not reach the sibling handlers below, so the inner
    // try is what keeps ToString's failure from escaping.
    std::string text;
    // Building the text allocates; with memory gone, say so instead.
    try {
      text = error.ToString();
    } catch (...) {
      report(kOutOfMemoryText);
      return kFailureStatus;
    }
    report(text);
  } catch (const std::bad_alloc&) {
    report(kOutOfMemoryText);
  } catch (...) {
    report(kInternalErrorText);
  }
  return kFailureStatus;
}

}  // namespace tavrin
