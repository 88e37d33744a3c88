// The economy rewards clearing levels: over the same seeds and the same minutes of play, the bot
// that clears levels earns more coins per minute than each way of farming them.
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include "tests/app/GameRun.h"

namespace Airturn::Test {
namespace {

using Strategy = Game::Autoplay::Strategy;

constexpr double kMinutesPerSeed = 5;

// Coins per minute of `strategy` over seeds 1 to 3, menus and retries included.
double CoinsPerMinute(Strategy strategy, const char* name) {
  int64_t coins = 0;
  int32_t wins = 0, deaths = 0;
  double seconds = 0;
  for (const int32_t seed : {1, 2, 3}) {
    TempDir data;
    GameRun run(data, seed, true, Engine::HostMode::Headless, std::nullopt, std::nullopt, strategy);
    EXPECT_TRUE(run.status) << run.status.error;
    if (!run.status) return 0;
    run.Wait(kMinutesPerSeed * 60);
    const Game::Autoplay::Figures& f = run.bot->figures();
    coins += f.coinsEarned;
    wins += f.wins;
    deaths += f.deaths;
    seconds += f.playedSeconds;
  }
  const double perMinute = seconds > 0 ? static_cast<double>(coins) * 60 / seconds : 0;
  std::printf("[ economy  ] %-10s %6.1f coins/min, %3d levels won, %3d deaths\n", name, perMinute,
              wins, deaths);
  return perMinute;
}

TEST(Economy, ClearingLevelsEarnsMoreCoinsPerMinuteThanFarmingThem) {
  const double clearing = CoinsPerMinute(Strategy::Fly, "fly");
  EXPECT_GT(clearing, 0);
  const std::pair<Strategy, const char*> farming[] = {{Strategy::Pedal, "pedal"},
                                                      {Strategy::FlipCrash, "flip-crash"},
                                                      {Strategy::AirHold, "air-hold"}};
  for (const auto& [strategy, name] : farming)
    EXPECT_GT(clearing, CoinsPerMinute(strategy, name)) << name;
}

}  // namespace
}  // namespace Airturn::Test
