// Animation and particle costs: 100 controllers of 3 states with 6 curves each evaluated in a
// frame; 10,000 live particles simulated in a frame; and a frame drawing them at 540×960 with
// OpenGL (Mesa's software renderer on a machine without a GPU).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Loop.h"
#include "engine/host/sdl/SdlHost.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/engine/anim/AnimScenes.h"
#include "tests/engine/render/RenderScenes.h"

namespace {

using namespace Engine;
using namespace Airturn::Test;

constexpr int kControllers = 100;
constexpr int kParticles = 10000;

void BM_Evaluate100Controllers(benchmark::State& state) {
  Loop loop;
  AnimBench bench = BuildAnimBench(kControllers);
  loop.RunFrames(3);
  AnimationSystem& system = *loop.FindSystem<AnimationSystem>();
  int frame = 0;
  for (auto _ : state) {
    // Now and then a trigger moves some of them on, so transitions are part of the cost.
    if (++frame % 30 == 0) bench.controllers[frame % kControllers]->SetTrigger("Next");
    system.AfterUpdate();
  }
  state.counters["controllers"] = static_cast<double>(system.size());
}
BENCHMARK(BM_Evaluate100Controllers)->Unit(benchmark::kMicrosecond);

void BM_Simulate10000Particles(benchmark::State& state) {
  Loop loop;
  BuildParticleField(kParticles);
  loop.RunFrames(150);  // the field is full: as many are born as die
  ParticleSimulation& system = *loop.FindSystem<ParticleSimulation>();
  for (auto _ : state) system.AfterUpdate();
  state.counters["particles"] = static_cast<double>(LiveParticles());
}
BENCHMARK(BM_Simulate10000Particles)->Unit(benchmark::kMicrosecond);

void BM_GlFrame10000Particles(benchmark::State& state) {
  Loop loop;
  auto opened = AddOffscreenRenderer(loop, {540, 960});
  if (!opened) {
    state.SkipWithError(("no OpenGL display: " + opened.error).c_str());
    return;
  }
  GlRenderer* renderer = opened.value;
  AddCamera({0, 0, -12}, {0.05f, 0.05f, 0.1f, 1});
  BuildParticleField(kParticles);
  loop.RunFrames(150);
  renderer->Finish();
  for (auto _ : state) {
    loop.RunFrame();
    renderer->Finish();
  }
  state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["particles"] = static_cast<double>(LiveParticles());
}
BENCHMARK(BM_GlFrame10000Particles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
