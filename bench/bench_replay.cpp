// Replays on the real scene, headless: what recording costs a frame (allocations, bytes a minute
// of play), and a recorded run replayed against the same run played live by the bot.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ReplayRun.h"
#include "engine/platform/AtomicWriter.h"
#include "engine/platform/Storage.h"
#include "game/replay/GhostRider.h"
#include "game/replay/Replay.h"
#include "game/replay/RunRecorder.h"
#include "tests/app/GameRun.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Airturn::Test::GameRun;
using Airturn::Test::TempDir;

// Heap allocations per steady frame while a run is recorded, and what the recording takes: frame
// bytes per minute of play (the bot's finger down and up as it rides), and the file's fixed part.
void BM_RecordedFrame(benchmark::State& state) {
  TempDir data;
  GameRun run(data, 3, true);
  run.RunUntil([&] { return run.In(run.core->GS_WON); }, 60);
  run.RunUntil([&] { return run.In(run.core->GS_STARTED); }, 10);
  run.RunUntil([] { return false; }, 1);
  const Game::RunRecorder* recorder = run.loop().FindSystem<Game::RunRecorder>();
  std::size_t allocations = 0, frames = 0;
  for (auto _ : state) {
    allocations += Airturn::Test::CountAllocations([&] { run.loop().RunFrame(); });
    ++frames;
  }
  if (!recorder || !recorder->recording()) return state.SkipWithError("the run is not recorded");
  const Game::Replay& r = recorder->run();
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["bytes_per_minute"] = static_cast<double>(r.frames.size()) / r.seconds * 60;
  state.counters["pose_bytes_per_minute"] = static_cast<double>(r.poses.size()) / r.seconds * 60;
  Game::Replay empty = r;
  empty.frames.clear();
  empty.frameCount = 0;
  empty.poses.clear();
  empty.poseCount = 0;
  state.counters["fixed_bytes"] = static_cast<double>(empty.Encode().size());
}
BENCHMARK(BM_RecordedFrame)->Iterations(600);

// The bot's first run of seed 3 (a win of 1,000 frames), recorded into `data`.
std::string RecordARun(const TempDir& data) {
  GameRun run(data, 3, true);
  run.RunUntil([&] { return run.In(run.core->GS_WON); }, 60);
  run.loop().RunFrame();  // the run is kept at the end of its frame
  Engine::Storage::Writer().Flush();
  return (data.path() / "replays/level-0.atr").string();
}

// The recorded run played live: the bot and the loop, frames from the first to the win.
void BM_RunLive(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TempDir data;
    GameRun run(data, 3, true);
    state.ResumeTiming();
    run.RunUntil([&] { return run.In(run.core->GS_WON); }, 60);
  }
}
BENCHMARK(BM_RunLive)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same run replayed from its file: its frames fed to the loop, the level rebuilt.
void BM_RunReplayed(benchmark::State& state) {
  TempDir recorded;
  const std::string file = RecordARun(recorded);
  for (auto _ : state) {
    state.PauseTiming();
    auto opened = Airturn::ReplayRun::Open(file);
    if (!opened) return state.SkipWithError(opened.error.c_str());
    Airturn::ReplayRun& replay = *opened.value;
    Engine::HostOptions h;
    h.mode = Engine::HostMode::Headless;
    h.assets = (Airturn::Test::SourceDir() / "assets").string();
    h.scene = "scenes/Game";
    Airturn::PlayerOptions player;
    player.replay = file;
    player.summary = true;  // as the check runs: warnings only, like the bot's runs
    h.prepare = [&](Engine::Host& host) {
      Engine::Status s = Airturn::PrepareGame(host, player);
      replay.Prepare(host);
      return s;
    };
    if (Engine::Status set = replay.Configure(h); !set)
      return state.SkipWithError(set.error.c_str());
    Engine::Host host(h);
    if (Engine::Status s = host.Start(); !s) return state.SkipWithError(s.error.c_str());
    state.ResumeTiming();
    host.loop().RunFrames(h.frames);
    state.PauseTiming();
    replay.Finish(host);
    if (!replay.Verdict()) return state.SkipWithError("the replay parted from its recording");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RunReplayed)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bot on level 0 again, won before in `data`'s replays, ghosts on or off, under way.
struct SecondGo {
  explicit SecondGo(bool ghosts) {
    TempDir first;
    RecordARun(first);
    std::filesystem::copy(first.path() / "replays", data.path() / "replays");
    run = std::make_unique<GameRun>(data, 3, true);
    Game::GhostRider::SetEnabled(ghosts);
    run->app->Restart();
    run->Wait(1);
  }
  TempDir data;
  std::unique_ptr<GameRun> run;
};

// Whole frames with the ghost riding and without: the median of each is the ghost's cost.
void BM_FrameWithGhost(benchmark::State& state) {
  SecondGo go(state.range(0) != 0);
  const Game::GhostRider* ghost = go.run->loop().FindSystem<Game::GhostRider>();
  if ((ghost && ghost->ghost() != nullptr) != (state.range(0) != 0))
    return state.SkipWithError("the ghost is not as asked");
  std::vector<double> frames;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    go.run->loop().RunFrame();
    frames.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_us"] = frames[frames.size() / 2];
}
BENCHMARK(BM_FrameWithGhost)->Arg(0)->Arg(1)->Iterations(600);

// The ghost's own turn: finding the poses around the time of play, blending them, posing it.
void BM_GhostTurn(benchmark::State& state) {
  SecondGo go(true);
  Game::GhostRider* ghost = go.run->loop().FindSystem<Game::GhostRider>();
  if (!ghost || !ghost->ghost()) return state.SkipWithError("no ghost");
  for (auto _ : state) ghost->AfterUpdate();
}
BENCHMARK(BM_GhostTurn)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
