// The game as the bot plays it, headless on the real scene: one frame of a run (logic, physics,
// the bot), the frame that wins a level, a warm-up, and a minute of play. Allocations are counted
// per steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "tests/app/GameRun.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Airturn::Test::GameRun;
using Airturn::Test::TempDir;

// Frames of a run under way (the level is started and the bot rides), each one timed: the
// median is the benchmark's time; the slowest frame of the level is a counter.
void BM_RunFrame(benchmark::State& state) {
  TempDir data;
  GameRun run(data, 3, true);
  run.RunUntil([&] { return run.In(run.core->GS_STARTED); }, 5);
  std::vector<double> frames;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    run.loop().RunFrame();
    frames.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_us"] = frames[frames.size() / 2];
  state.counters["slowest_us"] = frames.back();
}
BENCHMARK(BM_RunFrame)->Iterations(1200);

// A warm-up of the stored level: clean-up, generation, section and rider creation.
void BM_Warmup(benchmark::State& state) {
  TempDir data;
  GameRun run(data, 3, false);
  run.loop().RunFrame();
  for (auto _ : state) {
    run.core->Warmup(run.core->CurrentLevelIdx());
    state.PauseTiming();
    run.loop().RunFrame();  // the released objects go at the end of a frame
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Warmup)->Unit(benchmark::kMicrosecond);

// A minute of play (3,600 frames) from a fresh start; real time over play time is the speed-up.
void BM_MinuteOfPlay(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TempDir data;
    GameRun run(data, 3, true);
    state.ResumeTiming();
    run.RunUntil([] { return false; }, 60);
  }
  // Seconds of play per second of the process's time: the target is 200 or more.
  state.counters["x_real_time"] =
      benchmark::Counter(60.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MinuteOfPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

// The frame in which a level is won: the win's saves (level, best score, coins) fall in it. Each
// iteration plays a level from a fresh start and times only that frame; the slowest is a counter.
void BM_WinFrame(benchmark::State& state) {
  double slowest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TempDir data;
    GameRun run(data, 3, true);
    double frame = 0;
    for (int i = 0; i < 60 * 60 && !run.In(run.core->GS_WON); ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      run.loop().RunFrame();
      frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    if (!run.In(run.core->GS_WON)) state.SkipWithError("the bot did not win the level");
    state.SetIterationTime(frame);
    slowest = std::max(slowest, frame * 1e6);
    state.ResumeTiming();
  }
  state.counters["slowest_us"] = slowest;
}
BENCHMARK(BM_WinFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(8);

// Heap allocations per steady frame of a run, landings and payouts included. Warm: a whole level
// played first, so that every pool and voice has been used once, then the next run under way.
void BM_RunFrameAllocations(benchmark::State& state) {
  TempDir data;
  GameRun run(data, 3, true);
  run.RunUntil([&] { return run.In(run.core->GS_WON); }, 60);
  run.RunUntil([&] { return run.In(run.core->GS_STARTED); }, 10);
  run.RunUntil([] { return false; }, 1);
  std::size_t allocations = 0, frames = 0;
  for (auto _ : state) {
    allocations += Airturn::Test::CountAllocations([&] { run.loop().RunFrame(); });
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_RunFrameAllocations)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
