// Pool costs: one take-and-release cycle of a warm pool, against creating and destroying.
#include <benchmark/benchmark.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "tests/toolkit/pooling/PoolingScenes.h"
#include "toolkit/pooling/PoolsManager.h"

namespace {

using namespace Engine;
using namespace Airturn::Test;
using Toolkit::Pooling::PoolsManager;

constexpr int kTemplateObjects = 5;

// InstantiatePrefab (active, below a live parent, five OnReset calls) then ReleaseObject (five
// OnRelease calls) of a 5-object template whose pool already holds a free instance.
void BM_PoolTakeRelease(benchmark::State& state) {
  Loop loop;
  const auto effect = BuildPooledTemplate("Effect", kTemplateObjects);
  BuildPoolsManager({{Ref(PooledRoot(*effect)), 1}});
  SceneObject& stage = SceneObject::Create("stage");
  loop.RunFrames(2);
  for (auto _ : state) {
    SceneObject& made = Take(*effect, Ref(stage));
    benchmark::DoNotOptimize(&made);
    PoolsManager::ReleaseObject(made);
  }
}
BENCHMARK(BM_PoolTakeRelease);

// What the pool saves: the same template instantiated and destroyed at once each time.
void BM_PlainCreateDestroy(benchmark::State& state) {
  Loop loop;
  const auto effect = BuildPooledTemplate("Effect", kTemplateObjects);
  SceneObject& stage = SceneObject::Create("stage");
  for (auto _ : state) {
    SceneObject& made = Instantiate(*effect, Ref(stage));
    benchmark::DoNotOptimize(&made);
    DestroyImmediate(made);
  }
}
BENCHMARK(BM_PlainCreateDestroy);

}  // namespace

BENCHMARK_MAIN();
