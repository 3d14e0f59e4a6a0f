// Watches the large allocations of a stretch of code through the test
// executable's own operator new, which linking this library puts in place.
// For executables of their own: every allocation of the process goes through
// it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavrin {

class TAllocationWatch {
 public:
  // Allocations from this size on are the ones watched.
  static constexpr size_t kLarge = size_t{1} << 20;

  // While the watch lives, records each allocation of kLarge bytes or more
  // and refuses, with std::bad_alloc, those of more than limit bytes.
  explicit TAllocationWatch(size_t limit = SIZE_MAX);
  ~TAllocationWatch();
  TAllocationWatch(const TAllocationWatch&) = delete;
  TAllocationWatch& operator=(const TAllocationWatch&) = delete;

  // The sizes of the large allocations so far, in order.
  const std::vector<size_t>& Large() const { return _large; }

  // Called by operator new; false when the allocation is to be refused.
  bool _friendAllocating(size_t size);

 private:
  size_t _limit;
  bool _recording = false;
  std::vector<size_t> _large;
};

}  // namespace tavrin
