// Rendering costs: a frame of 200 mesh renderers at 540×960 with OpenGL (Mesa's software
// renderer on a machine without a GPU), and the same frame with the null renderer.
#include <benchmark/benchmark.h>

#include "engine/core/Loop.h"
#include "engine/host/sdl/SdlHost.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/engine/render/RenderScenes.h"

namespace {

using namespace Engine;

constexpr int kMeshes = 200;
constexpr glm::ivec2 kSize{540, 960};

// One whole frame, drawing included; the GPU is waited for at the end of each, so the time is
// what a frame costs and "fps" is frames per second. The argument is the samples per pixel
// asked for (-1: the renderer's choice, none on a software rasteriser).
void BM_GlFrame200Meshes(benchmark::State& state) {
  Loop loop;
  auto opened = AddOffscreenRenderer(loop, kSize, static_cast<int>(state.range(0)));
  if (!opened) {
    state.SkipWithError(("no OpenGL display: " + opened.error).c_str());
    return;
  }
  GlRenderer* renderer = opened.value;
  Airturn::Test::BuildMeshField(kMeshes);
  loop.RunFrames(2);
  renderer->Finish();
  for (auto _ : state) {
    loop.RunFrame();
    renderer->Finish();
  }
  state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["samples"] = renderer->samples();
  state.counters["draws"] = static_cast<double>(renderer->drawCalls());
}
BENCHMARK(BM_GlFrame200Meshes)->Arg(-1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The headless path: the frame and its draw list (camera, sorting, world matrices) with nothing
// drawn.
void BM_NullFrame200Meshes(benchmark::State& state) {
  Loop loop;
  loop.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>(kSize)));
  Airturn::Test::BuildMeshField(kMeshes);
  loop.RunFrames(2);
  for (auto _ : state) loop.RunFrame();
}
BENCHMARK(BM_NullFrame200Meshes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
