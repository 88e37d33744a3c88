// The level of the day's result checked when the player loads it: the run replayed headless on
// the real scene, from a fresh host to its end, against the score and hash its file claims.
#include <benchmark/benchmark.h>

#include <string>

#include "app/DailyCheck.h"
#include "app/GameTypes.h"
#include "engine/host/Host.h"
#include "game/daily/DailyLevel.h"
#include "game/replay/Replay.h"
#include "tests/app/DailyPlay.h"

namespace {

using Airturn::Test::TempDir;

// The bot's daily run of the first day from the last of 2026 that lasts a minute or more (of
// at most 30 days; else the longest), kept in `data`; its file.
std::string ARunOfAMinute(const TempDir& data) {
  const int64_t first = *Game::DailyLevel::ParseDate("2026-12-31");
  int64_t longest = first;
  double longestSeconds = 0;
  for (int64_t day = first; day < first + 30; ++day) {
    TempDir trial;
    (void)Airturn::Test::PlayTheDaily(trial, day);
    const auto run = Game::Replay::Load(
        (trial.path() / "daily" / (Game::DailyLevel::Date(day) + ".atr")).string());
    if (run && run.value.seconds > longestSeconds) {
      longestSeconds = run.value.seconds;
      longest = day;
    }
    if (longestSeconds >= 60) break;
  }
  (void)Airturn::Test::PlayTheDaily(data, longest);
  return (data.path() / "daily" / (Game::DailyLevel::Date(longest) + ".atr")).string();
}

void BM_VerifyDailyResult(benchmark::State& state) {
  TempDir data;
  const std::string path = ARunOfAMinute(data);
  const auto run = Game::Replay::Load(path);
  if (!run) return state.SkipWithError(run.error.c_str());
  const std::string assets = (Airturn::Test::SourceDir() / "assets").string();
  for (auto _ : state) {
    const Engine::Status sound = Airturn::DailyCheck::Verify(path, assets);
    if (!sound) return state.SkipWithError(sound.error.c_str());
  }
  state.counters["run_seconds"] = run.value.seconds;
  state.counters["frames"] = run.value.frameCount;
}
BENCHMARK(BM_VerifyDailyResult)->Unit(benchmark::kMillisecond)->Iterations(5);

// The part of a check that does not depend on the run's length: the game's scene loaded
// headless without sound (its synthesised clips rendered), one frame, and the host's end.
void BM_CheckFixedPart(benchmark::State& state) {
  Airturn::RegisterGameTypes();
  const std::string assets = (Airturn::Test::SourceDir() / "assets").string();
  for (auto _ : state) {
    TempDir data;
    Engine::HostOptions host;
    host.mode = Engine::HostMode::Headless;
    host.assets = assets;
    host.dataDir = data.path().string();
    host.audio = false;
    host.scene = "scenes/Game";
    host.frames = 1;
    const Engine::Status ran = Engine::Host::Run(host);
    if (!ran) return state.SkipWithError(ran.error.c_str());
  }
}
BENCHMARK(BM_CheckFixedPart)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
