#include "common/tests/allocation_watch.h"

#include <cstdlib>
#include <new>

namespace tavrin {
namespace {

TAllocationWatch* active = nullptr;

}  // namespace

TAllocationWatch::TAllocationWatch(size_t limit) : _limit(limit) {
  _large.reserve(64);
  active = this;
}

TAllocationWatch::~TAllocationWatch() { active = nullptr; }

bool TAllocationWatch::_friendAllocating(size_t size) {
  if (size < kLarge || _recording) return true;
  if (size > _limit) return false;
  // Growing the record allocates too.
  _recording = true;
  _large.push_back(size);
  _recording = false;
  return true;
}

}  // namespace tavrin

// g++ takes the free() below for one of a block from new, not seeing that
// this operator new is the one that made it with malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every form that allocates goes through the watch, and every form frees
// with free(): a form left to the standard library, or to a sanitizer's own
// allocator, would free with the wrong call.
void* operator new(size_t size) {
  if (tavrin::active != nullptr && !tavrin::active->_friendAllocating(size)) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void* operator new(size_t size, const std::nothrow_t&) noexcept {
  if (tavrin::active != nullptr && !tavrin::active->_friendAllocating(size)) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](size_t size) { return operator new(size); }
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
