// A warm pool hands instances out and takes them back without touching the heap. The counting
// allocator replaces the global allocation functions, so this is a test program of its own.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Loop.h"
#include "tests/support/CountingAllocator.h"
#include "tests/toolkit/pooling/PoolingScenes.h"
#include "toolkit/pooling/PoolsManager.h"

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
