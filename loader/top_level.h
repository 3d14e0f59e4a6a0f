// The one place where errors are caught: the road's failure becomes one text
// for the error stream and the exit status -1.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace tavrin {

// Texts for failures that are not the system's own error objects.
inline constexpr std::string_view kOutOfMemoryText = "Out of memory";
inline constexpr std::string_view kInternalErrorText = "Internal error";

// Runs the road. Answers 0 when it returns; otherwise hands the failure's
// text to report and answers -1. An error object of the system gives its
// ToString; memory exhaustion and anything else raised give the texts above.
// Nothing escapes.
int32_t RunReported(const std::function<void()>& road,
                    const std::function<void(std::string_view)>& report);

}  // namespace tavrin
