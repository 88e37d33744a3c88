// Progression analytics in the game scene: the event pairs a run sends through the desktop
// back-end, read back from the file in the data directory.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonLinesAnalytics.h"
#include "game/analytics/AnalyticsController.h"
#include "game/rider/ScoreController.h"
#include "game/run/ScoreRules.h"
#include "tests/app/GameRun.h"

namespace Airturn::Test {
namespace {

// status, progression and score ("-" when absent) of each event, and the build tags seen.
struct Sent {
  std::vector<std::string> events;
  std::vector<std::string> builds;
};

Sent ReadEvents(const TempDir& data) {
  Sent sent;
  std::ifstream in(data.path() / Engine::JsonLinesAnalytics::kFileName);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json e = nlohmann::json::parse(line);
    const std::string score = e.contains("score") ? std::to_string(e["score"].get<int64_t>()) : "-";
    sent.events.push_back(e["status"].get<std::string>() + " " +
                          e["progression"].get<std::string>() + " " + score);
    sent.builds.push_back(e["build"].get<std::string>());
  }
  return sent;
}

TEST(Analytics, ARunSendsItsPairsWithTheLowBitsOfTheScore) {
  TempDir data;
  {
    GameRun run(data, 3, false);
    ASSERT_TRUE(run.status) << run.status.error;
    run.loop().RunFrames(2);  // warm-up of level index 0, the controller's first frame
    run.app->Go();
    run.core->scoreController->SetScore(5000000000);
    run.core->GameOver();
  }
  const Sent sent = ReadEvents(data);
  EXPECT_EQ(sent.events,
            (std::vector<std::string>{"start game -", "start level_1 -", "fail game 705032704",
                                      "fail level_1 705032704"}));
  // The version name of the record the build wrote: "major.minor".
  for (const std::string& build : sent.builds) EXPECT_EQ(build.find('.'), 1u) << build;
}

TEST(Analytics, AWinIsReportedForTheLevelPlayedNotTheOneStoredAfterIt) {
  TempDir data;
  {
    GameRun run(data, 3, false);
    ASSERT_TRUE(run.status) << run.status.error;
    run.loop().RunFrames(2);
    for (int i = 0; i < 9; ++i) run.app->DebugNextLevel();
    run.loop().RunFrame();
    ASSERT_EQ(run.core->CurrentLevelIdx(), 9);
    run.app->Go();
    // Clearing the level adds its points to the run's score before the win is reported.
    const int64_t cleared = run.loop().scene().FindFirst<Game::ScoreRules>()->levelClearedPoints;
    run.core->scoreController->SetScore(-3 - cleared);
    run.core->Win();
    EXPECT_EQ(run.app->GetPlayerLevel(), 10);
  }
  const Sent sent = ReadEvents(data);
  EXPECT_EQ(sent.events, (std::vector<std::string>{"start game -", "start level_10 -",
                                                   "complete game -3", "complete level_10 -3"}));
}

TEST(Analytics, TheTrackedScoreIsTheLowThirtyTwoBitsSigned) {
  for (const auto& [score, sent] : std::vector<std::pair<int64_t, int32_t>>{
           {0, 0}, {5000000000, 705032704}, {2147483648, -2147483648}, {-1, -1}, {4294967296, 0}}) {
    EXPECT_EQ(Game::AnalyticsController::TrackedScore(score), sent) << score;
  }
}

}  // namespace
}  // namespace Airturn::Test
