// The application shell: the stored level it starts, advances and skips, the best score, the
// coins credited as they are won, and the reset; every change reaches the record file.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Device.h"
#include "game/levelgen/Section.h"
#include "game/run/AppController.h"
#include "game/run/CoreController.h"
#include "tests/game/data/RecordFixture.h"
#include "tests/game/run/CoreFixture.h"

namespace Game::Test {
namespace {

using Engine::LogLevel;
using Key = SavedDataTUType;

// A plain struct, so that a fixture can inherit it and a test that loops over cases can build a
// fresh rig for each.
struct AppRig {
  // The game of CoreFixture with a record controller and the application controller, started
  // with `stored` already in the record file.
  AppController& Start(int64_t level = 0, int64_t coins = 0, int64_t best = 0) {
    {
      // A separate controller writes the starting values to the file, so the application's own
      // controller meets them as stored data, as it would after a restart.
      SavedDataController& seed = records.NewController();
      SavedDataInventory& inv = seed.SavedData().inventory;
      inv.SetCount(Key::LEVEL_IDX, level);
      inv.SetCount(Key::CURRENCY, coins);
      inv.SetCount(Key::BEST_SCORE_DEFAULT, best);
      seed.SaveData();
    }
    // The tests count on these numbers: the skip opens at three retries and costs 200 coins.
    meta.failBeforeSkip = 3;
    meta.skipCost = 200;
    game.Start();
    Engine::SceneObject& shell = Engine::SceneObject::Create("app");
    shell.SetActive(false);  // wakes once wired
    saved = &shell.AddComponent<SavedDataController>();
    // Counts from before the application wakes, so a test that cares about saves compares with a
    // value taken after Start.
    saved->onStoredPlayerDataUpdated.AddListener([this] { ++saves; });
    app = &shell.AddComponent<AppController>();
    app->coreGame = *game.controller;
    app->savedDataController = *saved;
    // This stays tied to the rig's meta: a test that sets meta.skipCost after Start expects the
    // application to see the new price.
    app->metaDef = meta;
    for (auto [list, name] : {std::pair{&app->onGameExited, "exited"},
                              {&app->onCurrenciesChanged, "coins"},
                              {&app->onLevelChanged, "level"},
                              {&app->onLevelCleared, "cleared"},
                              {&app->onBestScoreChanged, "best"}}) {
      // Each lambda needs its own copy of the name, and C++17 does not let a lambda capture a
      // structured binding.
      const std::string n = name;
      // Appends in the order raised, separated by spaces, so one string comparison checks both
      // which events came and their order.
      list->AddListener([this, n] { events += (events.empty() ? "" : " ") + n; });
    }
    shell.SetActive(true);
    game.loop.RunFrame();  // the first frame warms up the stored level
    return *app;
  }
  // Reads through a new controller, so the answer comes from the record file and not from what the
  // running application holds in memory.
  int64_t Stored(const Key& key) {
    SavedDataController& fresh = records.NewController();
    return fresh.SavedData().inventory.GetCount(key);
  }

  RecordFixture records;
  CoreFixture game;
  MetaDef meta;
  SavedDataController* saved = nullptr;
  AppController* app = nullptr;
  std::string events;
  int saves = 0;
};

class AppControllerTest : public ::testing::Test, protected AppRig {};

// The warm-up of the first frame already raises "exited" once, which is why later tests either
// clear events or expect that word in front.
TEST_F(AppControllerTest, TheFirstFrameWarmsUpTheStoredLevel) {
  AppController& a = Start(4);
  EXPECT_EQ(events, "exited");
  EXPECT_EQ(game.controller->CurrentLevelIdx(), 4);
  EXPECT_EQ(game.State(), &game.controller->GS_WARMUP);
  EXPECT_EQ(a.GetPlayerLevel(), 4);
  EXPECT_EQ(Engine::Time::targetFrameRate(), 60);
}

// A score of 120 beats a best of 100 and raises "best" ahead of "cleared". Against a best of 120
// it only ties, so no best score event is raised. The stored level goes from 2 to 3 in both cases.
TEST(AppControllerWinTest, AWinAdvancesTheLevelAndKeepsTheBetterScore) {
  for (const int64_t best : {100, 120}) {
    AppRig fresh;  // a record of its own per case
    fresh.Start(2, 0, best);
    fresh.game.controller->Go();
    fresh.game.score->SetScore(120);
    fresh.events.clear();
    fresh.game.controller->Win();
    EXPECT_EQ(fresh.events, best < 120 ? "best cleared" : "cleared");
    EXPECT_EQ(fresh.Stored(Key::LEVEL_IDX), 3);
    EXPECT_EQ(fresh.Stored(Key::BEST_SCORE_DEFAULT), 120);
  }
}

// 30 beats the stored 10 and is kept although the run was lost, while level 5 stays the one to
// play.
TEST_F(AppControllerTest, GameOverStoresABetterScoreButNotTheLevel) {
  Start(5, 0, 10);
  game.controller->Go();
  game.score->SetScore(30);
  game.controller->GameOver();
  EXPECT_EQ(Stored(Key::BEST_SCORE_DEFAULT), 30);
  EXPECT_EQ(Stored(Key::LEVEL_IDX), 5);
}

// 40 stored coins plus 25 plus 0 make 65. The win of 0 changes no balance but still raises its
// event and causes a save of its own.
TEST_F(AppControllerTest, CoinsWonAreCreditedAndSavedEveryTimeZeroIncluded) {
  Start(0, 40);
  const int before = saves;
  game.controller->currenciesController.WinCurrency(25, {});
  game.controller->currenciesController.WinCurrency(0, {});
  EXPECT_EQ(saves, before + 2);
  EXPECT_EQ(events, "exited coins coins");
  EXPECT_EQ(Stored(Key::CURRENCY), 65);
}

// Two retries fall short of the three required, and the third opens the skip because 500 coins
// cover the price of 200. Skipping leaves 300, moves level 4 to 5 and starts the retry count again
// from 0.
TEST_F(AppControllerTest, TheSkipIsOfferedAfterEnoughRetriesWhenAffordable) {
  AppController& a = Start(4, 500);
  game.controller->Go();
  game.controller->Retry();
  game.controller->Retry();
  EXPECT_FALSE(a.CanSkip());
  game.controller->Retry();
  EXPECT_TRUE(a.CanSkip());
  events.clear();
  a.Skip();
  EXPECT_EQ(a.failCount, 0);
  // The payment is announced before the next level is warmed up.
  EXPECT_EQ(events, "coins exited");
  EXPECT_EQ(Stored(Key::CURRENCY), 300);
  EXPECT_EQ(Stored(Key::LEVEL_IDX), 5);
  EXPECT_EQ(game.controller->CurrentLevelIdx(), 5);
  EXPECT_EQ(game.State(), &game.controller->GS_WARMUP);
}

// Skip does not depend on CanSkip: with 150 coins against a price of 200 it logs the problem,
// leaves the balance alone and advances all the same. The coins event is raised even though
// nothing was taken.
TEST_F(AppControllerTest, ASkipThatCannotBePaidDeductsNothingAndStillAdvances) {
  AppController& a = Start(4, 150);
  for (int i = 0; i < 3; ++i) game.controller->Retry();
  EXPECT_FALSE(a.CanSkip());
  events.clear();
  a.Skip();
  EXPECT_EQ(game.log.CountContaining("the skip cost cannot be paid"), 1u);
  EXPECT_EQ(events, "coins exited");
  EXPECT_EQ(a.failCount, 0);
  EXPECT_EQ(Stored(Key::LEVEL_IDX), 5);
  EXPECT_EQ(Stored(Key::CURRENCY), 150);
  EXPECT_EQ(game.controller->CurrentLevelIdx(), 5);
  meta.skipCost = 0;  // free: always affordable
  // The skip cleared the count, so three new retries are needed before the price matters again.
  for (int i = 0; i < 3; ++i) game.controller->Retry();
  EXPECT_TRUE(a.CanSkip());
}

// A win does not clear the count, so the three retries made on level 4 still open the skip while
// level 5 is being played.
TEST_F(AppControllerTest, RetriesBeforeAWinStillCountTowardTheSkip) {
  AppController& a = Start(4, 500);
  for (int i = 0; i < 3; ++i) game.controller->Retry();
  game.controller->Win();
  game.controller->Warmup(5);
  game.controller->Go();
  game.controller->GameOver();
  EXPECT_TRUE(a.CanSkip());
}

// Level, coins and best score start out non-zero so the wipe shows. The single retry survives in
// failCount, and the warm-up of level 0 comes last, after the coins and level events.
TEST_F(AppControllerTest, ResetWipesProgressButNotTheRetryCount) {
  AppController& a = Start(7, 900, 50);
  game.controller->Retry();
  events.clear();
  a.ResetData();
  EXPECT_EQ(events, "coins level exited");
  EXPECT_EQ(a.failCount, 1);
  EXPECT_EQ(Stored(Key::LEVEL_IDX), 0);
  EXPECT_EQ(Stored(Key::CURRENCY), 0);
  EXPECT_EQ(game.controller->CurrentLevelIdx(), 0);
}

TEST(AppControllerEditorTest, TInsideTheAuthoringToolReplaysTheSectionOnScreenAlone) {
  for (const bool editor : {true, false}) {
    SCOPED_TRACE(editor ? "editor" : "device");
    AppRig rig;
    auto script = std::make_unique<Engine::ScriptedInput>();
    Engine::ScriptedInput& input = *script;
    // Added before Start, because Start already runs the first frame.
    rig.game.loop.AddSystem(std::make_unique<Engine::InputSystem>(std::move(script)));
    Engine::Device::SetEditor(editor);
    rig.Start(2);
    CoreController& core = *rig.game.controller;
    const std::string level = rig.game.Names(core.CurrentLevelPrefabs());
    const std::string first = core.CurrentLevelPrefabs()[0]->name();
    // The level must hold more than its first section, or replaying that section alone would look
    // the same as doing nothing.
    ASSERT_NE(level, first);
    const double now = Engine::Time::unscaledTime();
    // The key times are offset from the current unscaled time, and the three frames that follow
    // give the press and the release time to arrive.
    input.KeyDown(now, Engine::KeyCode::T).KeyUp(now + 0.02, Engine::KeyCode::T);
    rig.game.loop.RunFrames(3);
    // The flag is set through a static call and would outlive the rig, so it is put back for the
    // next case and for other tests.
    Engine::Device::SetEditor(false);
    EXPECT_EQ(rig.game.Names(core.CurrentLevelPrefabs()), editor ? first : level);
    // The replay goes straight into play, whereas on a device the key is ignored and the warm-up
    // goes on. The level index stays 2 in both cases.
    EXPECT_EQ(rig.game.State(), editor ? &core.GS_STARTED : &core.GS_WARMUP);
    EXPECT_EQ(core.CurrentLevelIdx(), 2);
  }
}

}  // namespace
}  // namespace Game::Test
