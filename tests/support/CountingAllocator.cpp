// Replaces the global allocation functions of the program it is linked into, to count them.
#include "tests/support/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread: what is counted is the work's own thread (the game thread's frame), not a writer
// thread that happens to be busy at the same time.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

// Common path of the operator new forms. An alignment of 0, passed by the plain forms, selects
// malloc. The count goes up before the memory is asked for, so a failed request counts too.
void* Allocate(std::size_t size, std::size_t alignment) {
  if (counting) ++allocations;
  // malloc(0) may return null, which would be taken for a failure below; operator new must give a
  // real pointer even for no bytes.
  if (size == 0) size = 1;
  // aligned_alloc gets a size rounded up to a multiple of the alignment: 70 bytes at 64 become (70
  // + 63) / 64 * 64 = 128.
  void* p = alignment > alignof(std::max_align_t)
                ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

namespace Airturn::Test {

// The caller builds the std::function before counting starts, so its own allocation is not in the
// total.
std::size_t CountAllocations(const std::function<void()>& work) {
  allocations = 0;
  counting = true;
  work();
  counting = false;
  return allocations;
}

}  // namespace Airturn::Test

void* operator new(std::size_t n) { return Allocate(n, 0); }
void* operator new[](std::size_t n) { return Allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) {
  return Allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return Allocate(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n, 0);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
