// A counted array of unsigned 8-bit values; may be empty.
#pragma once

#include <cstdint>
#include <vector>

namespace tavrin {

using TBytes = std::vector<uint8_t>;

}  // namespace tavrin
