#pragma once
// The bot plays the level of the day once, from the main menu's daily control.
#include <gtest/gtest.h>

#include "engine/platform/AtomicWriter.h"
#include "engine/platform/Storage.h"
#include "game/data/DailyBest.h"
#include "game/data/SavedDataController.h"
#include "game/ui/UIMainMenu.h"
#include "tests/app/GameRun.h"

namespace Airturn::Test {

// What a daily run left behind.
struct DailyOutcome {
  int64_t level = -1;
  int32_t seed = 0;
  int64_t storedLevel = -1;
  Game::DailyBest record;
  bool ended = false;
};

// The bot plays the level of `day` once from the main menu's daily control, in `data`.
inline DailyOutcome PlayTheDaily(const TempDir& data, int64_t day) {
  DailyOutcome played;
  GameRun run(data, 3, true, Engine::HostMode::Headless, day);
  EXPECT_TRUE(run.status) << run.status.error;
  if (!run.status) return played;
  run.bot->keepPlaying = false;
  run.bot->startsRuns = false;
  run.loop().RunFrames(2);
  auto* menu = run.loop().scene().FindFirst<Game::UIMainMenu>(true);
  EXPECT_TRUE(menu);
  if (!menu) return played;
  menu->StartDaily();
  played.level = run.core->CurrentLevelIdx();
  played.seed = run.core->CurrentSeed();
  played.ended =
      run.RunUntil([&] { return run.In(run.core->GS_WON) || run.In(run.core->GS_GAME_OVER); }, 150);
  run.loop().RunFrame();  // the run is kept at the end of its frame
  played.storedLevel = run.app->GetPlayerLevel();
  played.record = run.app->savedDataController->SavedData().daily;
  Engine::Storage::Writer().Flush();
  return played;
}

}  // namespace Airturn::Test
