// Pause and resume in the game scene: the application going to the background during a run
// freezes the game, and its return counts down on unscaled time before play goes on.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/ui/UIPausePanel.h"
#include "tests/app/GameRun.h"
#include "toolkit/services/PauseController.h"

namespace Airturn::Test {
namespace {

struct PauseRun : WarmScene {
  Toolkit::PauseController* pause = Find<Toolkit::PauseController>();
  Game::UIPausePanel* panel = Find<Game::UIPausePanel>();

  PauseRun() : WarmScene(4) {}
  bool Shown() const { return panel->panel->activeSelf(); }
  const std::string& Label() const { return panel->label->text(); }
};

TEST(Pause, ARunPausesInTheBackgroundAndCountsDownOnItsReturn) {
  PauseRun p;
  ASSERT_TRUE(p.pause && p.panel);
  ASSERT_GT(p.pause->resumingCountdown, 0);
  p.run.app->Go();
  p.run.loop().RunFrame();
  p.run.loop().SendApplicationPause(true);
  EXPECT_TRUE(p.pause->Paused());
  EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(p.Shown());
  const std::string paused = p.Label();  // empty while the scene has no localisation manager

  const double gameTime = Engine::Time::time();
  p.run.loop().RunFrames(30);
  EXPECT_EQ(Engine::Time::time(), gameTime);  // frozen while in the background
  p.run.loop().SendApplicationPause(false);
  EXPECT_TRUE(p.pause->Resuming());
  p.run.loop().RunFrame();
  const std::string first = p.Label();
  EXPECT_NE(first, paused);
  EXPECT_NE(first.find(std::to_string(p.pause->resumingCountdown)), std::string::npos) << first;

  // The countdown runs on unscaled time while the game's clock stands still.
  const int frames = p.pause->resumingCountdown * 60;
  p.run.loop().RunFrames(frames - 2);
  EXPECT_TRUE(p.pause->Paused());
  EXPECT_NE(p.Label().find('1'), std::string::npos) << p.Label();
  p.run.loop().RunFrames(4);
  EXPECT_FALSE(p.pause->Paused());
  EXPECT_FALSE(p.Shown());
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(p.run.In(p.run.core->GS_STARTED));
}

TEST(Pause, OutsideARunTheBackgroundPausesNothing) {
  PauseRun p;
  ASSERT_TRUE(p.pause && p.panel);
  p.run.loop().SendApplicationPause(true);  // the main menu: no run yet
  EXPECT_FALSE(p.pause->Paused());
  p.run.loop().SendApplicationPause(false);
  p.run.app->Go();
  p.run.core->GameOver();
  p.run.loop().SendApplicationPause(true);  // the run has ended
  EXPECT_FALSE(p.pause->Paused());
  EXPECT_FALSE(p.Shown());
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace Airturn::Test
