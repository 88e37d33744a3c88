// Engine core costs: dispatching a frame and instantiating a template.
#include <benchmark/benchmark.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Loop.h"
#include "tests/engine/core/CoreScenes.h"

namespace {

using namespace Engine;

constexpr int kComponents = 1000;
constexpr int kTemplateObjects = 20;

// A whole frame (starts, fixed steps, Update, LateUpdate, routines, destroys) over 1,000 active
// components with an empty Update; "per_component" is the frame's time divided by 1,000.
void BM_FrameDispatch(benchmark::State& state) {
  Loop loop;
  Airturn::Test::BuildIdleScene(kComponents);
  loop.RunFrames(2);  // past the first Start and the dispatch list build
  for (auto _ : state) loop.RunFrame();
  state.counters["per_component"] = benchmark::Counter(
      kComponents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch);

// One active instance of a 20-object template under a live parent, Awake included; destroying
// the instance again is not timed.
void BM_InstantiateTemplate(benchmark::State& state) {
  Loop loop;
  const auto rig = Airturn::Test::BuildPieceTemplate(kTemplateObjects);
  SceneObject& parent = SceneObject::Create("parent");
  for (auto _ : state) {
    SceneObject& copy = Instantiate(*rig, Ref(parent));
    benchmark::DoNotOptimize(&copy);
    state.PauseTiming();
    DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
