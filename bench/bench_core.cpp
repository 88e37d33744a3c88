// Engine core costs: dispatching a frame, instantiating a template and raising an event.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Loop.h"
#include "tests/engine/core/CoreScenes.h"
#include "tests/support/CountingAllocator.h"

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

class Counter final : public Behaviour {
  AIRTURN_OBJECT(Counter, Behaviour)

 public:
  int64_t total = 0;
  void Add(int n) { total += n; }
  static void DeclareMethods(MethodList& m) { m.Add("Add", &Counter::Add); }
};

// An event list with 4 code listeners (owned by a live object) and 2 authored ones, invoked with
// one argument; "allocs_per_call": heap allocations per call (none once warm).
void BM_EventListInvoke(benchmark::State& state) {
  Loop loop;
  SceneObject& o = SceneObject::Create("counter");
  Counter& counter = o.AddComponent<Counter>();
  EventList<int> e;
  for (int i = 0; i < 2; ++i) {
    PersistentCall call;
    call.target = Ref<Object>(counter);
    call.method = "Add";
    e.persistentCalls().push_back(call);
  }
  int64_t fromCode = 0;
  for (int i = 0; i < 4; ++i) e.AddListener([&fromCode](int n) { fromCode += n; }, &o);
  e.Invoke(0);
  const std::size_t allocs = Airturn::Test::CountAllocations([&] {
    for (auto _ : state) e.Invoke(1);
  });
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(fromCode + counter.total);
}
BENCHMARK(BM_EventListInvoke);

}  // namespace

BENCHMARK_MAIN();
