// The HUD during a run: a frame of the real scene played by the bot, with the in-game screen and
// the HUD shown and 20 coins flying to the counter (all popped at once, so that every timed frame
// carries the 20 of them), the UI laid out as the GL pass would draw it. A frame that starts a
// new fly-in, and one in which the coins land, are counted apart from the frames in flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/ui/UISystem.h"
#include "game/rider/Player.h"
#include "game/ui/UICoins.h"
#include "tests/app/GameRun.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Airturn::Test::GameRun;
using Airturn::Test::TempDir;

constexpr std::size_t kCoins = 20;

struct FlyIn {
  TempDir data;
  GameRun run{data, 3, true};
  Game::UICoins* coins = nullptr;
  Engine::UI::UISystem* ui = nullptr;

  FlyIn() {
    run.RunUntil([&] { return run.In(run.core->GS_STARTED); }, 5);
    coins = run.loop().scene().FindFirst<Game::UICoins>();
    ui = Engine::UI::UISystem::Current();
    coins->minPoppinCoinDT = 0;  // the whole group pops in one frame
    // Warm: the pools, the routines and the sounds have been used, and so has every pooled
    // effect of the rider (each wakes, and sizes its buffers, on its first use).
    for (int i = 0; i < 12; ++i) Cycle();
  }
  std::size_t InFlight() const {
    const Engine::SceneObject& cont = *coins->poppingCont;
    std::size_t n = 0;
    for (std::size_t i = 0; i < cont.childCount(); ++i) n += cont.child(i).activeSelf();
    return n;
  }
  bool Running() const { return run.In(run.core->GS_STARTED); }
  // After a win or a crash, the same level again, past its first second.
  void KeepRunning() {
    if (Running()) return;
    run.core->Retry();
    for (int i = 0; i < 60; ++i) Frame();
  }
  void Launch() { coins->OnWinCurrency(kCoins, run.core->CurrentPlayer()->sceneObject()); }
  void Frame() {
    run.loop().RunFrame();
    ui->BuildGeometry();
  }
  // One fly-in from its start to the last coin home.
  void Cycle() {
    KeepRunning();
    Launch();
    Frame();
    while (InFlight() > 0) Frame();
  }
};

// The median frame with all 20 coins in flight; the slowest as a counter.
void BM_RunFrameWithCoinFlyIn(benchmark::State& state) {
  FlyIn f;
  std::vector<double> frames;
  frames.reserve(4096);
  for (auto _ : state) {
    if (f.InFlight() < kCoins || !f.Running()) {
      state.PauseTiming();
      while (f.InFlight() > 0) f.Frame();
      f.KeepRunning();
      f.Launch();
      f.Frame();
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    f.Frame();
    frames.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_us"] = frames[frames.size() / 2];
  state.counters["slowest_us"] = frames.back();
}
BENCHMARK(BM_RunFrameWithCoinFlyIn)->Iterations(1200);

// Heap allocations: per frame with the 20 coins in flight, and per fly-in as a whole (the frame
// that pops them, their flight and their arrival with its sounds). A fly-in during which the run
// ended (the bot won or crashed) is not counted: the frame is no longer one of a run.
void BM_CoinFlyInAllocations(benchmark::State& state) {
  FlyIn f;
  std::size_t inFlight = 0, inFlightFrames = 0, cycles = 0, perCycle = 0;
  for (auto _ : state) {
    f.KeepRunning();
    std::size_t flight = 0, frames = 0;
    std::size_t whole = Airturn::Test::CountAllocations([&] {
      f.Launch();
      f.Frame();
    });
    while (f.InFlight() == kCoins) {
      flight += Airturn::Test::CountAllocations([&] { f.Frame(); });
      ++frames;
    }
    whole += Airturn::Test::CountAllocations([&] {
      while (f.InFlight() > 0) f.Frame();
    });
    if (!f.Running()) continue;
    inFlight += flight;
    inFlightFrames += frames;
    perCycle += whole + flight;
    ++cycles;
  }
  state.counters["fly_ins_counted"] = static_cast<double>(cycles);
  state.counters["allocs_per_frame_in_flight"] =
      static_cast<double>(inFlight) / static_cast<double>(std::max<std::size_t>(inFlightFrames, 1));
  state.counters["allocs_per_fly_in"] =
      static_cast<double>(perCycle) / static_cast<double>(std::max<std::size_t>(cycles, 1));
}
BENCHMARK(BM_CoinFlyInAllocations)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
