// A warm pool hands instances out and takes them back without touching the heap. This program
// replaces the global allocation functions to count, so it is a test program of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

#include "engine/core/Loop.h"
#include "tests/toolkit/pooling/PoolingScenes.h"
#include "toolkit/pooling/PoolsManager.h"

namespace {

bool counting = false;
long allocations = 0;

void* Allocate(std::size_t size, std::size_t alignment) {
  if (counting) ++allocations;
  if (size == 0) size = 1;
  void* p = alignment > alignof(std::max_align_t)
                ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

long CountAllocations(const std::function<void()>& work) {
  allocations = 0;
  counting = true;
  work();
  counting = false;
  return allocations;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) {
  return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return Allocate(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace Airturn::Test {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Toolkit::Pooling::PoolsManager;

int* volatile sink = nullptr;

TEST(PoolCycle, WarmTakeAndReleaseAllocateNothing) {
  // The count is only worth something if it sees an allocation.
  if (CountAllocations([] { sink = new int(1); }) == 0)
    GTEST_SKIP() << "the sanitizer's allocator bypasses the replaced operator new";
  delete sink;

  struct Case {
    const char* name;
    bool framesBetween;  // the instance lives through a whole frame before it goes back
  };
  for (const Case c : {Case{"back to back", false}, Case{"across frames", true}}) {
    SCOPED_TRACE(c.name);
    Engine::Loop loop;
    const auto effect = BuildPooledTemplate("Effect", 5);
    BuildPoolsManager({{Ref(PooledRoot(*effect)), 2}});
    SceneObject& stage = SceneObject::Create("stage");
    const auto cycle = [&] {
      SceneObject& made = Take(*effect, Ref(stage));
      if (c.framesBetween) loop.RunFrame();
      PoolsManager::ReleaseObject(made);
    };
    for (int i = 0; i < 4; ++i) {
      cycle();
      loop.RunFrame();
    }

    EXPECT_EQ(CountAllocations([&] {
                for (int i = 0; i < 200; ++i) cycle();
              }),
              0);
  }
}

}  // namespace
}  // namespace Airturn::Test
