// The game played through its screens as a player would: every step is a touch on a real control
// of the real scene; the bot only rides.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "game/data/AppSettings.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/ui/UICoreGame.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIRootController.h"
#include "game/ui/UIVictory.h"
#include "tests/app/GameRun.h"
#include "toolkit/vibration/VibrationManager.h"

namespace Airturn::Test {
namespace {

// One launch of the player on a data directory, the bot riding but never choosing for the player.
struct Launch {
  explicit Launch(const TempDir& data) : run(data, 8, true) {
    if (!run.status) return;
    run.bot->startsRuns = false;
    run.bot->keepPlaying = false;
    root = run.loop().scene().FindFirst<Game::UIRootController>();
  }

  bool Shown(const Toolkit::UI::UIMenuBase* screen) const {
    return screen->sceneObject().activeInHierarchy();
  }
  /// Waits for `screen` to show and its show animation to end.
  bool WaitFor(const Toolkit::UI::UIMenuBase* screen, double seconds) {
    return run.RunUntil([&] { return Shown(screen); }, seconds) && (run.Wait(0.5), Shown(screen));
  }
  /// A finger down on the middle of the control named `name` below `screen` and up 3 frames on.
  bool Tap(const Toolkit::UI::UIMenuBase* screen, const std::string& name) {
    Engine::SceneObject* control = GameRun::FindBelow(screen->sceneObject(), name);
    if (!control || !control->activeInHierarchy()) return false;
    const auto corners = control->GetComponent<Engine::UI::RectTransform>()->GetWorldCorners();
    const glm::vec2 middle = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    const double now = Engine::Time::unscaledTime();
    run.host->scriptedInput()->Down(now + 0.01, middle).Up(now + 0.06);
    run.Wait(0.1);
    return true;
  }
  GameRun run;
  Game::UIRootController* root = nullptr;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PlayThroughScreens, FromTheMainMenuToVictoryDeathRetrySkipAndTheSwitchesAcrossARestart) {
  TempDir data;
  int64_t skipped = 0;  // the level number the skip left the player on, less one
  {
    Launch game(data);
    ASSERT_TRUE(game.run.status) << game.run.status.error;
    Game::UIMainMenu& menu = *game.root->mainMenu;
    Game::UICoreGame& inGame = *game.root->coreGame;
    Game::UIVictory& victory = *game.root->victory;
    Game::AppController& app = *game.run.app;
    ASSERT_TRUE(game.WaitFor(&menu, 1));
    EXPECT_EQ(menu.level->currentValue(), 1);

    // Play, win, next: the bot rides levels to their end until one has paid coins for a flip.
    int64_t level = 1;
    for (; level <= 10 && app.GetCurrencies() == 0; ++level) {
      ASSERT_TRUE(game.Tap(&menu, "Play Button"));
      EXPECT_TRUE(game.run.In(game.run.core->GS_STARTED));
      ASSERT_TRUE(game.WaitFor(&victory, 120)) << "the bot did not win level " << level;
      EXPECT_EQ(victory.levelCounter->currentValue(), level);
      EXPECT_EQ(app.GetCurrencies(), game.run.bot->figures().coinsEarned);
      ASSERT_TRUE(game.Tap(&victory, "Next Button"));
      ASSERT_TRUE(game.WaitFor(&menu, 1));
      EXPECT_EQ(menu.level->currentValue(), level + 1);
    }
    ASSERT_GT(app.GetCurrencies(), 0) << "no flip paid in " << level - 1 << " levels";

    // The player's own finger held down crashes the rider; retry until a skip is on offer.
    game.run.bot->rides = false;
    app.DebugRich();
    ASSERT_TRUE(game.Tap(&menu, "Play Button"));
    for (int retries = 0; retries < 3; ++retries) {
      ASSERT_TRUE(game.run.Crash(30)) << retries;
      EXPECT_TRUE(inGame.retryButton->activeInHierarchy());
      EXPECT_FALSE(inGame.skipButton->activeInHierarchy()) << "after " << retries << " retries";
      ASSERT_TRUE(game.Tap(&inGame, "Retry Button"));
      EXPECT_TRUE(game.run.In(game.run.core->GS_STARTED));
      EXPECT_EQ(app.failCount, retries + 1);
    }
    ASSERT_TRUE(game.run.Crash(30));
    ASSERT_TRUE(inGame.skipButton->activeInHierarchy());
    const int64_t coins = app.GetCurrencies();
    ASSERT_TRUE(game.Tap(&inGame, "Skip Button"));
    EXPECT_EQ(app.GetCurrencies(), coins - 150);
    ASSERT_TRUE(game.WaitFor(&menu, 1));
    EXPECT_EQ(menu.level->currentValue(), level + 1);

    // Both switches off, from the main menu.
    ASSERT_TRUE(game.Tap(&menu, "Sound Toggle"));
    ASSERT_TRUE(game.Tap(&menu, "Haptics Toggle"));
    EXPECT_FALSE(menu.soundsToggle->isOn);
    EXPECT_FALSE(menu.vibrationToggle->isOn);
    EXPECT_FALSE(Game::AppSettings::Instance()->AudioEnabled());
    EXPECT_FALSE(Toolkit::Vibration::VibrationManager::Enabled());
    skipped = level;
  }
  const std::string record = ReadFile(data.path() / "record.json");
  EXPECT_NE(record.find(R"("vibrationEnabled":false)"), std::string::npos) << record;
  EXPECT_NE(record.find(R"("audioEnabled":false)"), std::string::npos) << record;

  // A new launch on the same data finds them off, and the level where the skip left it.
  Launch again(data);
  ASSERT_TRUE(again.run.status) << again.run.status.error;
  Game::UIMainMenu& menu = *again.root->mainMenu;
  ASSERT_TRUE(again.WaitFor(&menu, 1));
  EXPECT_FALSE(menu.soundsToggle->isOn);
  EXPECT_FALSE(menu.vibrationToggle->isOn);
  EXPECT_FALSE(Toolkit::Vibration::VibrationManager::Enabled());
  EXPECT_EQ(menu.level->currentValue(), skipped + 1);
}

}  // namespace
}  // namespace Airturn::Test
