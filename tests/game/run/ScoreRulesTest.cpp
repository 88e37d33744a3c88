// What earns points: paid landings by their turns while the run is in play, and clearing the
// level, all reaching the score counter through authored bindings.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <vector>

#include "engine/core/Transform.h"
#include "game/run/ScoreRules.h"
#include "tests/game/run/CoreFixture.h"

namespace Game::Test {
namespace {

class ScoreRulesTest : public ::testing::Test {
 protected:
  ScoreRulesTest() {
    fixture.def().bonusRotation = 20;
    core = &fixture.Start();
    // Authored before it wakes, as in the scene.
    Engine::SceneObject& o =
        Engine::SceneObject::Create("rules", Engine::Ref<Engine::SceneObject>(core->sceneObject()));
    o.SetActive(false);
    rules = &o.AddComponent<ScoreRules>();
    rules->core = *core;
    rules->pointsPerTurn = 100;
    rules->levelClearedPoints = 250;
    rules->levelClearedCoins = 40;
    // As the scene authors them.
    Bind(rules->onScore.persistentCalls(), *fixture.score, "IncScore");
    Bind(core->onGameWon.persistentCalls(), *rules, "LevelCleared");
    o.SetActive(true);
  }

  static void Bind(std::vector<Engine::PersistentCall>& calls, const Engine::Object& target,
                   const char* method) {
    Engine::PersistentCall& call = calls.emplace_back();
    call.target = Engine::Ref<Engine::Object>(target);
    call.method = method;
  }
  /// The rider (no bike: always airborne) turns backward by `degrees`, then touches down.
  void Jump(float degrees) {
    Player& p = *core->CurrentPlayer();
    const int frames = 8;
    for (int i = 1; i <= frames; ++i) {
      const float pitch = degrees * static_cast<float>(i) / frames;
      p.transform().SetRotation(glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0)));
      fixture.loop.RunFrame();
    }
    p.DoLand();
  }
  int64_t Score() const { return fixture.score->Score(); }

  CoreFixture fixture;
  CoreController* core = nullptr;
  ScoreRules* rules = nullptr;
};

TEST_F(ScoreRulesTest, EachFurtherTurnOfAJumpIsWorthMore) {
  const std::pair<int32_t, int32_t> cases[] = {{-1, 0}, {0, 0}, {1, 100}, {2, 300}, {3, 600}};
  for (auto [turns, points] : cases) EXPECT_EQ(rules->LandingPoints(turns), points) << turns;
}

TEST_F(ScoreRulesTest, PaidLandingsOfTheRunInPlayScore) {
  core->Warmup(0);
  fixture.loop.RunFrame();
  Jump(360);
  EXPECT_EQ(Score(), 0) << "not started yet";
  core->Go();
  Jump(350);  // one turn with the bonus
  EXPECT_EQ(Score(), 100);
  Jump(720);
  EXPECT_EQ(Score(), 400);
  Jump(200);  // no whole turn: no step, no points
  EXPECT_EQ(Score(), 400);
  // The next warm-up's rider is followed, the old one is not counted twice.
  core->Warmup(0);
  core->Go();
  Jump(360);
  EXPECT_EQ(Score(), 100);
}

TEST_F(ScoreRulesTest, ClearingTheLevelScoresBeforeTheWinIsHeardAndNothingAfter) {
  core->Warmup(0);
  core->Go();
  Jump(360);
  int64_t heard = -1;  // what a listener added by code, as the best-score keeper is, reads
  core->onGameWon.AddListener([&] { heard = Score(); });
  std::vector<int32_t> coins;  // every payment to the run's coins, as the app controller sees them
  core->currenciesController.onWinCurrencies.Subscribe(
      *core, [&](int32_t count, Engine::Ref<Engine::SceneObject>) { coins.push_back(count); });
  core->CurrentPlayer()->winHandler->DidWin();
  EXPECT_EQ(heard, 350);
  EXPECT_EQ(coins, std::vector<int32_t>{40}) << "the prize, once; the win landed no turn";
  EXPECT_EQ(core->currenciesController.CurrenciesWon(), 10 + 40);
  Jump(360);  // the bike tumbling after the win
  EXPECT_EQ(Score(), 350);
}

}  // namespace
}  // namespace Game::Test
