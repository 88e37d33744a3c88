// Audio costs on the game thread: starting and finishing one-shots, and a frame's work with 16
// sounds playing. Sounds play through the loopback device, so that OpenAL does its real work.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "tests/engine/audio/AudioScene.h"
#include "tests/support/CountingAllocator.h"

namespace {

using namespace Airturn::Test;

// 10 s at 60 frames per second, starting 32 one-shots (0.1 s to 0.3 s long) each second on 16
// sources in turn, after 2 s of the same to warm up. Reports the heap allocations of the 10 s
// (operator new; OpenAL's own C allocations are not seen) and the time of the whole 10 s.
void BM_OneShots32PerSecond(benchmark::State& state) {
  AudioScene scene;
  scene.audio->SetCapture({});  // the mix is rendered and dropped, as in a headless run
  std::vector<std::unique_ptr<Engine::AudioClip>> clips;
  for (int i = 0; i < 4; ++i) clips.push_back(scene.Sine(300.0f + 100 * i, 0.1f + 0.066f * i));
  std::vector<Engine::AudioSource*> sources;
  for (int i = 0; i < 16; ++i) sources.push_back(&scene.Source(*clips[i % 4]));
  int next = 0;
  double owed = 0;
  auto run = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      for (owed += 32.0 / 60.0; owed >= 1; owed -= 1) {
        sources[next]->Play();
        next = (next + 1) % int(sources.size());
      }
      scene.loop.RunFrame();
    }
  };
  run(120);
  std::size_t allocations = 0;
  for (auto _ : state) allocations += CountAllocations([&] { run(600); });
  state.counters["allocations_per_10s"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_OneShots32PerSecond)->Unit(benchmark::kMillisecond);

// One frame's audio work on the game thread with 16 sounds playing, each moved and its volume
// changed every frame: listener and source updates and the end-of-clip checks. Mixing is left out
// (on a device it runs on OpenAL's own thread): the frame is run by hand with no time passing.
void BM_FrameWith16Sounds(benchmark::State& state) {
  AudioScene scene;
  auto clip = scene.Sine(440, 5.0f);
  std::vector<Engine::AudioSource*> sources;
  for (int i = 0; i < 16; ++i) {
    auto& s = scene.Source(*clip);
    s.loop = true;
    s.spatialBlend = 1;
    s.Play();
    sources.push_back(&s);
  }
  // No frame has run, so the frame time is 0 and the loopback device mixes nothing.
  Engine::LoopSystem& system = *scene.audio;
  float t = 0;
  std::size_t allocations = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    for (std::size_t i = 0; i < sources.size(); ++i) {
      sources[i]->volume = 0.5f + 0.5f * std::sin(t + float(i));
      sources[i]->transform().SetPosition({std::sin(t) * 5, 0, float(i)});
    }
    allocations += CountAllocations([&] { system.EndFrame(); });
  }
  state.counters["allocations"] = double(allocations);
  if (scene.audio->voicesInUse() != 16) state.SkipWithError("the sounds stopped");
}
BENCHMARK(BM_FrameWith16Sounds)->Unit(benchmark::kMicrosecond);

// The same frame in a headless run, with the loopback device mixing 1/60 s of the 16 sounds.
void BM_FrameWith16SoundsMixed(benchmark::State& state) {
  AudioScene scene;
  auto clip = scene.Sine(440, 5.0f);
  for (int i = 0; i < 16; ++i) {
    auto& s = scene.Source(*clip);
    s.loop = true;
    s.Play();
  }
  scene.audio->SetCapture({});
  for (auto _ : state) scene.loop.RunFrame();
}
BENCHMARK(BM_FrameWith16SoundsMixed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
