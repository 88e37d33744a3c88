// The game's screens in the real scene: which screen each moment of a run shows and in what
// order, the numbers they show, the rotation display and its pulses, the dying controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Loop.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/DesktopAndroidDevice.h"
#include "game/levelgen/Section.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/rider/ScoreController.h"
#include "game/run/RunTally.h"
#include "game/run/ScoreRules.h"
#include "game/ui/UICoins.h"
#include "game/ui/UICoreGame.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIRootController.h"
#include "game/ui/UIVictory.h"
#include "tests/app/GameRun.h"
#include "toolkit/TextWrapper.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/ui/UIMenusController.h"
#include "toolkit/vibration/VibrationManager.h"

namespace Airturn::Test {
namespace {

using Toolkit::UI::UIMenuBase;

// The real scene with no bot: the test plays the part of the screens' controls.
struct Screens {
  Screens() {
    if (!run.status) return;
    root = run.loop().scene().FindFirst<Game::UIRootController>();
    menus = root->sceneObject().GetComponent<Toolkit::UI::UIMenusController>();
    menu = root->mainMenu.Get();
    inGame = root->coreGame.Get();
    over = root->gameOver.Get();
    victory = root->victory.Get();
    for (UIMenuBase* m : std::initializer_list<UIMenuBase*>{menu, inGame, over, victory}) {
      m->onShow.AddListener([this](std::string name) { seen.push_back("+" + name); });
      m->onHide.AddListener([this](std::string name) { seen.push_back("-" + name); });
    }
    Frames(3);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) run.loop().RunFrame();
  }
  /// The shows and hides since the last call, in order.
  std::string Seen() {
    std::string out;
    for (const auto& s : seen) out += (out.empty() ? "" : " ") + s;
    seen.clear();
    return out;
  }
  std::vector<UIMenuBase*> Stack() const {
    std::vector<UIMenuBase*> out;
    for (const auto& m : menus->popupStack) out.push_back(m.Get());
    return out;
  }
  bool Shown(const UIMenuBase* m) const { return m->sceneObject().activeSelf(); }
  /// A run won with `score` points.
  void Win(int64_t score) {
    menu->StartGame();
    run.core->scoreController->SetScore(score);
    run.core->Win();
  }

  TempDir data;
  GameRun run{data, 1, false};
  Game::UIRootController* root = nullptr;
  Toolkit::UI::UIMenusController* menus = nullptr;
  Game::UIMainMenu* menu = nullptr;
  Game::UICoreGame* inGame = nullptr;
  Game::UIGameOver* over = nullptr;
  Game::UIVictory* victory = nullptr;
  std::vector<std::string> seen;
};

TEST(GameScreens, EachSwitchShowsTheNewScreenFirstThenHidesEveryOther) {
  Screens s;
  ASSERT_TRUE(s.run.status) << s.run.status.error;
  // The start shows the main menu twice (the exit event, then the root's first frame) and
  // hides nothing else; the stack holds it twice, and one hide clears both.
  EXPECT_TRUE(s.Shown(s.menu));
  const auto start = s.Stack();
  EXPECT_GE(start.size(), 2u);
  EXPECT_TRUE(std::all_of(start.begin(), start.end(), [&](auto* m) { return m == s.menu; }));
  s.Seen();

  struct Step {
    const char* what;
    std::function<void()> act;
    const char* seen;
    UIMenuBase* screen;
  };
  const Step steps[] = {
      {"start", [&] { s.menu->StartGame(); }, "+In Game -Main Menu -Game Over -Victory", s.inGame},
      {"game over", [&] { s.run.core->GameOver(); }, "+Game Over -Main Menu -In Game -Victory",
       s.over},
      {"exit", [&] { s.over->Quit(); }, "+Main Menu -In Game -Game Over -Victory", s.menu},
      {"start", [&] { s.menu->StartGame(); }, "+In Game -Main Menu -Game Over -Victory", s.inGame},
      {"win", [&] { s.run.core->Win(); }, "+Victory -Main Menu -In Game -Game Over", s.victory},
      // Continue leaves through the application (the main menu returns), then hides itself.
      {"continue", [&] { s.victory->Continue(); },
       "+Main Menu -In Game -Game Over -Victory -Victory", s.menu},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(s.Seen(), step.seen) << step.what;
    EXPECT_EQ(s.Stack(), std::vector<UIMenuBase*>{step.screen}) << step.what;
    s.Frames(30);  // the hide animations end
    for (UIMenuBase* m : {static_cast<UIMenuBase*>(s.menu), static_cast<UIMenuBase*>(s.inGame),
                          static_cast<UIMenuBase*>(s.over), static_cast<UIMenuBase*>(s.victory)})
      EXPECT_EQ(s.Shown(m), m == step.screen) << step.what << ": " << m->sceneObject().name();
  }
}

TEST(GameScreens, LevelNumbersCountFromOneAndVictoryShowsTheLevelJustCleared) {
  Screens s;
  ASSERT_TRUE(s.run.status) << s.run.status.error;
  for (int i = 0; i < 4; ++i) s.run.app->DebugNextLevel();
  s.Frames(2);
  ASSERT_EQ(s.run.app->GetPlayerLevel(), 4);
  EXPECT_EQ(s.menu->level->currentValue(), 5);

  s.menu->StartGame();
  EXPECT_EQ(s.inGame->level->targetValue, 5);
  EXPECT_EQ(s.inGame->level->currentValue(), 5) << "never a level the player is not on";
  s.run.core->GameOver();
  EXPECT_EQ(s.over->levelCounter->currentValue(), 5);

  s.over->Quit();
  s.Win(10);
  EXPECT_EQ(s.run.app->GetPlayerLevel(), 5);
  EXPECT_EQ(s.victory->levelCounter->currentValue(), 5);
}

TEST(GameScreens, TheRecordMarkerShowsForAScoreAtLeastAsGoodAsTheBest) {
  struct Case {
    int64_t score;
    bool shown;
  } const cases[] = {{120, true}, {119, false}, {121, true}};
  for (const Case& c : cases) {
    Screens s;
    ASSERT_TRUE(s.run.status) << s.run.status.error;
    s.Win(120);
    s.victory->Continue();
    s.Frames(2);
    s.Win(c.score);
    EXPECT_EQ(s.victory->best->activeSelf(), c.shown) << c.score;
    // The score counts up from 0.
    EXPECT_EQ(s.victory->scoreCounter->currentValue(), 0);
    // Clearing the level added its points.
    EXPECT_EQ(s.victory->scoreCounter->targetValue,
              c.score + s.run.loop().scene().FindFirst<Game::ScoreRules>()->levelClearedPoints);
  }
}

// The scores of the real screens read in the player's language, though their format is no text.
TEST(GameScreens, ScoresTakeTheLanguagesMarks) {
  Screens s;
  ASSERT_TRUE(s.run.status) << s.run.status.error;
  struct Case {
    Engine::SystemLanguage language;
    const char* shown;
  } const cases[] = {{Engine::SystemLanguage::English, "12,500"},
                     {Engine::SystemLanguage::French, "12\u00a0500"},
                     {Engine::SystemLanguage::Spanish, "12.500"}};
  auto* manager = Toolkit::Localization::LocalizationManager::Instance();
  ASSERT_NE(manager, nullptr);
  // The coin counter stays on screen: a change of language redraws it.
  Toolkit::UI::UIIncrementableCounter* coins =
      s.run.loop().scene().FindFirst<Game::UICoins>()->coinsCounter.Get();
  coins->Init(12500);
  for (const Case& c : cases) {
    manager->SetLanguage(c.language);
    EXPECT_EQ(coins->text->text(), c.shown);
    for (Toolkit::UI::UIIncrementableCounter* counter :
         {s.inGame->score.Get(), s.over->scoreCounter.Get(), s.victory->scoreCounter.Get()})
      EXPECT_EQ(counter->Display(12500), c.shown) << counter->sceneObject().name();
  }
}

// The rider held high above the track, turned by the test in steps of at most 10 degrees per
// frame, moving forward so that it never counts as standing still.
struct Airborne {
  explicit Airborne(Screens& screens) : s(screens) {
    s.menu->StartGame();
    s.Frames(2);
    player = s.run.core->CurrentPlayer();
    Engine::RigidBody* body = player->body.Get();
    body->SetKinematic(true);
    where = player->transform().position() + glm::vec3(0, 40, 0);
    auto* device = dynamic_cast<Engine::DesktopAndroidDevice*>(
        &Toolkit::Vibration::VibrationManager::Service()->androidBridge());
    calls = device ? &device->vibratorCalls() : nullptr;
    TurnTo(0);
  }
  /// Turns nose-up (positive) or back to `degrees` of air rotation.
  void TurnTo(float degrees) {
    do {
      pitch += std::clamp(degrees - pitch, -10.0f, 10.0f);
      where.z += 0.1f;
      player->transform().SetPosition(where);
      // A nose-up turn is negative about +X.
      player->transform().SetRotation(glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0)));
      s.Frames(1);
    } while (pitch != degrees);
  }
  /// Pulses sent so far of `ms` milliseconds (25: small, 300: big).
  int Pulses(int64_t ms) const {
    return static_cast<int>(
        std::count_if(calls->begin(), calls->end(), [ms](const auto& c) { return c.ms == ms; }));
  }
  std::string AnimState() const { return std::string(s.inGame->rotationAnim->currentState()); }

  Screens& s;
  Game::Player* player = nullptr;
  glm::vec3 where{0};
  float pitch = 0;
  const std::vector<Engine::DesktopAndroidDevice::VibratorCall>* calls = nullptr;
};

TEST(GameScreens, EachNewWholeTurnInTheAirShowsOnceWithOneSmallPulse) {
  Screens s;
  ASSERT_TRUE(s.run.status) << s.run.status.error;
  Airborne air(s);
  ASSERT_NE(air.calls, nullptr);
  Game::UICoreGame& game = *s.inGame;
  // The definitions add 30 degrees before cutting to whole turns.
  struct Step {
    float turn;
    float shown;  // currentDisplayRot
    int64_t counter;
    int small;
    const char* anim;
  } const steps[] = {
      {310, 0, 0, 0, "Idle"},  // 340: no whole turn yet
      {340, 360, 360, 1, "Pulse"}, {700, 720, 720, 2, "Pulse"},
      {600, 720, 720, 2, "Pulse"},  // back to 360 shown: the counter keeps 720
      {710, 720, 720, 2, "Pulse"},  // 720 again is nothing new
      {300, 0, 720, 2, "Idle"},     // below a whole turn: reset
      {340, 360, 360, 3, "Pulse"},
  };
  for (const Step& step : steps) {
    air.TurnTo(step.turn);
    EXPECT_EQ(game.currentDisplayRot, step.shown) << step.turn;
    EXPECT_EQ(game.rotationCounter->currentValue(), step.counter) << step.turn;
    EXPECT_EQ(air.Pulses(25), step.small) << step.turn;
    EXPECT_EQ(air.AnimState(), step.anim) << step.turn;
  }
}

TEST(GameScreens, ALandingConfirmsTheTurnsWithABigPulseAndTheStepsCoins) {
  Screens s;
  ASSERT_TRUE(s.run.status) << s.run.status.error;
  Airborne air(s);
  ASSERT_NE(air.calls, nullptr);
  Game::UICoreGame& game = *s.inGame;
  const int32_t confirm = Engine::AnimationController::StringToHash("ConfirmRotation");

  air.TurnTo(700);
  game.OnPlayerLand(Game::RotationStep{720, 30});
  EXPECT_TRUE(game.rotationAnim->IsTriggerSet(confirm));
  EXPECT_EQ(air.Pulses(300), 1);
  EXPECT_EQ(game.rotationCoins->currentValue(), 30);
  s.Frames(1);
  EXPECT_EQ(air.AnimState(), "Confirm");

  // Without a step the coins shown stay as they were.
  s.Frames(80);
  game.OnPlayerLand(std::nullopt);
  EXPECT_EQ(air.Pulses(300), 2);
  EXPECT_EQ(game.rotationCoins->currentValue(), 30);

  // Below a whole turn a landing only resets.
  air.TurnTo(100);
  s.Frames(80);
  game.OnPlayerLand(Game::RotationStep{0, 5});
  EXPECT_FALSE(game.rotationAnim->IsTriggerSet(confirm));
  EXPECT_EQ(air.Pulses(300), 2);
  EXPECT_EQ(game.rotationCoins->currentValue(), 30);
  s.Frames(1);
  EXPECT_EQ(air.AnimState(), "Idle");
}

// The par as the victory screen writes it, in the language's decimal mark.
std::string ParText(double par, char mark) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", par);
  std::string out = text;
  std::replace(out.begin(), out.end(), '.', mark);
  return out;
}

TEST(GameScreens, TheVictoryGivesTheTimeAgainstParInEachLanguage) {
  Screens s;
  ASSERT_TRUE(s.run.status) << s.run.status.error;
  auto* manager = Toolkit::Localization::LocalizationManager::Instance();
  const auto* tally = s.run.loop().scene().FindFirst<Game::RunTally>();
  ASSERT_TRUE(manager && tally && s.victory->time);
  struct Case {
    Engine::SystemLanguage language;
    const char *before, *after;
    char mark;
  } const cases[] = {
      {Engine::SystemLanguage::English, "Time 1.0 s · par ", " s", '.'},
      {Engine::SystemLanguage::French, "Temps 1,0\u00a0s · objectif ", "\u00a0s", ','},
      {Engine::SystemLanguage::Spanish, "Tiempo 1,0 s · objetivo ", " s", ','},
  };
  for (const Case& c : cases) {
    manager->SetLanguage(c.language);
    s.menu->StartGame();
    s.Frames(60);  // a second of play
    s.run.core->Win();
    ASSERT_TRUE(s.Shown(s.victory));
    ASSERT_GT(tally->Par(), 1.0f) << "every shipped section has a par";
    EXPECT_EQ(s.victory->time->text(),
              std::string(c.before) + ParText(tally->Par(), c.mark) + c.after);
    s.victory->Quit();
    s.Frames(2);
  }
}

// Clearing earns a star, beating par (here by far) a second, and a landing of two whole turns a
// third; the record keeps them and the main menu shows their total.
TEST(GameScreens, TheVictoryLightsTheStarsEarnedAndTheMenuCountsThem) {
  const struct {
    float turn;  // the definitions add 30 degrees before cutting to whole turns
    int32_t stars;
  } cases[] = {{600, 2}, {720, 3}};
  for (const auto& c : cases) {
    Screens s;
    ASSERT_TRUE(s.run.status) << s.run.status.error;
    ASSERT_EQ(s.victory->stars.size(), 3u);
    Airborne air(s);
    air.TurnTo(c.turn);
    air.player->DoLand();
    s.run.core->Win();
    ASSERT_TRUE(s.Shown(s.victory));
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(s.victory->stars[i]->activeSelf(), static_cast<int32_t>(i) < c.stars)
          << c.turn << ": star " << i;
    EXPECT_EQ(s.run.app->GetTotalStars(), c.stars);
    s.victory->Quit();
    s.Frames(2);
    ASSERT_TRUE(s.Shown(s.menu));
    EXPECT_EQ(s.menu->stars->currentValue(), c.stars) << c.turn;
  }
}

TEST(GameScreens, DyingShowsRetryAndSkipOnlyWhenASkipIsAllowed) {
  struct Case {
    int32_t fails;
    bool rich;
    bool skip;
  } const cases[] = {{3, true, true}, {2, true, false}, {3, false, false}};
  for (const Case& c : cases) {
    Screens s;
    ASSERT_TRUE(s.run.status) << s.run.status.error;
    if (c.rich) s.run.app->DebugRich();
    s.menu->StartGame();
    s.run.app->failCount = c.fails;
    EXPECT_FALSE(s.inGame->retryButton->activeSelf());
    EXPECT_FALSE(s.inGame->skipButton->activeSelf());
    ASSERT_TRUE(s.run.Crash(30));
    EXPECT_TRUE(s.inGame->retryButton->activeSelf());
    EXPECT_EQ(s.inGame->skipButton->activeSelf(), c.skip) << c.fails << " " << c.rich;
    EXPECT_EQ(s.inGame->skipCost->currentValue(), 150) << "written even when hidden";
    EXPECT_EQ(s.inGame->currentDisplayRot, 0);
  }
}

// Every control of the screens clicks: the main menu's play control plays the "Button" sound.
TEST(GameScreens, AControlTakingAClickPlaysTheButtonSound) {
  Screens s;
  ASSERT_TRUE(s.run.status) << s.run.status.error;
  Engine::SceneObject& ui = s.root->sceneObject();
  EXPECT_EQ(GameRun::FindBelow(ui, "SFX_Button"), nullptr);
  Engine::ScriptedInput& input = *s.run.host->scriptedInput();
  const double now = Engine::Time::unscaledTime();
  input.Down(now + 0.01, {270, 280}).Up(now + 0.05);  // the play control
  bool heard = false;  // the clip is short: its instance is gone a few frames later
  for (int i = 0; i < 6; ++i) {
    s.Frames(1);
    heard = heard || GameRun::FindBelow(ui, "SFX_Button");
  }
  EXPECT_TRUE(s.run.In(s.run.core->GS_STARTED));
  EXPECT_TRUE(heard);
}

// After a win the rider may still crash into the win zone: the run is over, so no retry or skip
// appears under the victory panel.
TEST(GameScreens, ACrashAfterTheWinShowsNoRetryOrSkip) {
  Screens s;
  ASSERT_TRUE(s.run.status) << s.run.status.error;
  s.run.app->DebugRich();
  s.menu->StartGame();
  s.run.app->failCount = 3;
  s.run.core->Win();
  s.run.core->CurrentPlayer()->deathHandler->CheckDeath(
      s.run.core->CurrentSection()->sceneObject());
  EXPECT_TRUE(s.run.core->CurrentPlayer()->deathHandler->Dying());
  EXPECT_FALSE(s.inGame->retryButton->activeSelf());
  EXPECT_FALSE(s.inGame->skipButton->activeSelf());
}

TEST(GameScreens, TheInGameScoreFollowsTheRunsTotalNotTheSingleAmount) {
  Screens s;
  ASSERT_TRUE(s.run.status) << s.run.status.error;
  s.menu->StartGame();
  Game::ScoreController& score = *s.run.core->scoreController;
  score.SetScore(100);
  score.IncScore(7, {}, Game::ScoreType{});
  EXPECT_EQ(s.inGame->score->targetValue, 107);
}

}  // namespace
}  // namespace Airturn::Test
