// What a new player meets first, in the real scene: the controls taught on the first levels until
// a flip lands (and never again, across launches), each landing named, and the language chosen on
// the main menu kept across launches.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/platform/SystemLanguage.h"
#include "game/rider/Player.h"
#include "game/ui/LandingName.h"
#include "game/ui/UIControlsHint.h"
#include "game/ui/UICoreGame.h"
#include "game/ui/UILanguageButton.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIRootController.h"
#include "tests/app/GameRun.h"
#include "tests/game/ui/StagedJump.h"
#include "toolkit/TextWrapper.h"
#include "toolkit/localization/LocalizationManager.h"

namespace Airturn::Test {
namespace {

using Engine::SystemLanguage;

// The game scene without the bot, on a data directory that outlives it, so that a second
// launch meets what the first one kept.
struct Launch {
  // When the launch fails this returns early with `root` and `hint` still null, so a test must
  // assert `run.status` before it uses either of them or calls the methods below.
  explicit Launch(const TempDir& data) : run(data, 1, false) {
    if (!run.status) return;
    root = run.loop().scene().FindFirst<Game::UIRootController>();
    hint = run.loop().scene().FindFirst<Game::UIControlsHint>(true);
    run.Wait(0.1);
  }
  void Play() {
    root->mainMenu->StartGame();
    run.Wait(0.1);
  }
  /// "pedal", "flip" or "none": which hint shows, checked against the hand.
  std::string Hint() const {
    // Reads the objects' active state and not a picture, so it needs no display. Both hints and
    // the hand must be wired.
    const bool pedal = hint->pedalHint->activeSelf(), flip = hint->flipHint->activeSelf();
    EXPECT_FALSE(pedal && flip);
    // The hand must be active exactly when one of the two hints is: a hand left alone on the
    // screen fails here, and so does a hint without it.
    EXPECT_EQ(hint->touchHint->activeSelf(), pedal || flip) << "the hand goes with the hint";
    return pedal ? "pedal" : flip ? "flip" : "none";
  }
  // Asks for the current player at each call, so a test does not hold on to a rider that has since
  // been replaced.
  Game::Player& Rider() const { return *run.core->CurrentPlayer(); }

  // Declared before the two pointers, which borrow objects from its scene and are of no use once
  // it is gone.
  GameRun run;
  Game::UIRootController* root = nullptr;
  Game::UIControlsHint* hint = nullptr;
};

TEST(LandingName, EachConfirmedLandingIsNamedByItsWholeTurns) {
  // What counts is whether there is a step at all. The same 360-degree step serves all the paid
  // cases, which shows that the name comes from the turn shown and not from the step's own angle.
  const std::optional<Game::RotationStep> paid = Game::RotationStep{360, 10}, unpaid;
  // Whole turns are counted by rounding down: 719 / 360 gives 1 and 720 / 360 gives 2. From five
  // turns (1800) on the name stays the same, a paid landing counts as at least one turn, and an
  // unpaid one gets the plain name however far it turned.
  struct Case {
    float shown;
    std::optional<Game::RotationStep> step;
    const char* key;
  } const cases[] = {
      {360, paid, "FLIP_1"},         {719, paid, "FLIP_1"},         {720, paid, "FLIP_2"},
      {1080, paid, "FLIP_3"},        {1440, paid, "FLIP_4"},        {1800, paid, "FLIP_INSANE"},
      {7200, paid, "FLIP_INSANE"},   {0, paid, "FLIP_1"},  // a step authored below a turn
      {720, unpaid, "NICE_LANDING"}, {360, unpaid, "NICE_LANDING"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Game::LandingName(c.shown, c.step), c.key) << c.shown << (c.step ? " paid" : "");
}

TEST(ControlsHint, TaughtOnTheGroundAndInTheAirUntilAFlipLandsThenNeverAgain) {
  // Shared by both launches. The inner block ends the first one before the second opens the same
  // directory.
  TempDir data;
  {
    Launch l(data);
    ASSERT_TRUE(l.run.status) << l.run.status.error;
    // Hint() uses these pointers unchecked, so they are asserted before its first call.
    ASSERT_TRUE(l.hint && l.hint->touchHint);
    EXPECT_EQ(l.Hint(), "none") << "nothing on the main menu";
    l.Play();
    EXPECT_EQ(l.Hint(), "pedal");
    // Building the jump puts the rider in the air, and the hint has changed by the time the
    // constructor returns.
    StagedJump jump(l.run, l.Rider());
    EXPECT_EQ(l.Hint(), "flip");
    // A landing under a whole turn pays nothing and teaches nothing.
    ASSERT_TRUE(jump.Land());
    // Gives the ride time to go on, so that the pedal hint can come back.
    l.run.Wait(0.5);
    EXPECT_FALSE(l.hint->Learnt());
    EXPECT_EQ(l.Hint(), "pedal");

    StagedJump flip(l.run, l.Rider());
    // Exactly one turn, the smallest that counts as a flip.
    flip.Turn(360);
    ASSERT_TRUE(flip.Land());
    // Expected as soon as Land() returns, whereas the hint itself gets 0.1 s of frames to be put
    // away.
    EXPECT_TRUE(l.hint->Learnt());
    l.run.Wait(0.1);
    EXPECT_EQ(l.Hint(), "none");
    // A third jump, because an empty hint on the ground would not show that the one in the air is
    // gone too.
    StagedJump again(l.run, l.Rider());
    EXPECT_EQ(l.Hint(), "none");
  }
  Launch relaunched(data);
  ASSERT_TRUE(relaunched.run.status) << relaunched.run.status.error;
  relaunched.Play();
  EXPECT_TRUE(relaunched.hint->Learnt());
  // Still the first level, where the hints would be taught, so their absence comes from the kept
  // lesson and not from the level.
  EXPECT_EQ(relaunched.run.app->GetPlayerLevel(), 0);
  EXPECT_EQ(relaunched.Hint(), "none");
}

TEST(ControlsHint, OnlyTheFirstTwoLevelsTeachAndOnlyWhileTheRiderRides) {
  // Levels count from 0, so 1 is the second and last to teach, and 2 is the first that does not.
  // Level 0 is covered by the test above.
  for (int64_t level : {1, 2, 4}) {
    SCOPED_TRACE(level);
    TempDir data;
    Launch l(data);
    ASSERT_TRUE(l.run.status) << l.run.status.error;
    // Each call moves on by one level. The count is confirmed after Play(), so a skipped step
    // cannot pass for a level without hints.
    for (int64_t i = 0; i < level; ++i) l.run.app->DebugNextLevel();
    l.run.Wait(0.1);
    l.Play();
    ASSERT_EQ(l.run.app->GetPlayerLevel(), level);
    EXPECT_EQ(l.Hint(), level < 2 ? "pedal" : "none");
    // Level 1 is the telling case here: its pedal hint was showing and must go, while on levels 2
    // and 4 there was none to hide.
    ASSERT_TRUE(l.run.Crash(30));
    EXPECT_EQ(l.Hint(), "none") << "not while dying";
  }
}

TEST(LandingName, APaidLandingShowsItsNameInTheCurrentLanguage) {
  TempDir data;
  Launch l(data);
  ASSERT_TRUE(l.run.status) << l.run.status.error;
  Game::UICoreGame& game = *l.root->coreGame;
  ASSERT_TRUE(game.landingName);
  auto* manager = Toolkit::Localization::LocalizationManager::Instance();
  // For example, 720 degrees are two turns, so FLIP_2, shown in French as the first text; 360
  // degrees are FLIP_1, in Spanish the second.
  struct Case {
    SystemLanguage language;
    float turn;
    const char* shown;
  } const cases[] = {{SystemLanguage::French, 720, "Double salto\u00a0!"},
                     {SystemLanguage::Spanish, 360, "¡Mortal!"},
                     {SystemLanguage::English, 720, "Double flip!"}};
  // One ride serves the three jumps, so the language changes in mid-game, with no new launch in
  // between.
  l.Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Set before the landing, since the name is looked up for the language in force when the rider
    // lands.
    manager->SetLanguage(c.language);
    StagedJump jump(l.run, l.Rider());
    jump.Turn(c.turn);
    ASSERT_TRUE(jump.Land());
    // The text is there when Land() returns; the animation state below is read after a few frames.
    EXPECT_EQ(game.landingName->text->text(), c.shown);
    l.run.Wait(0.1);
    EXPECT_EQ(std::string(game.rotationAnim->currentState()), "Confirm");
  }
}

// The main menu's language buttons, found by the language they choose.
Game::UILanguageButton* Button(Launch& l, SystemLanguage language) {
  Engine::SceneObject& menu = l.root->mainMenu->sceneObject();
  std::vector<Game::UILanguageButton*> buttons;
  menu.GetComponentsInChildren(buttons, true);
  for (Game::UILanguageButton* b : buttons)
    if (b->language == language) return b;
  // Null when the menu has no button for the language, so callers assert it before use. The
  // pointer is good for this launch only.
  return nullptr;
}

// A missing button gives an empty text, so the comparison fails with a readable message instead of
// a null access.
std::string PlayLabel(Launch& l) {
  Engine::SceneObject* play = GameRun::FindBelow(l.root->mainMenu->sceneObject(), "Play Button");
  return play ? GameRun::FindBelow(*play, "Label")->GetComponent<Toolkit::TextWrapper>()->text()
              : "";
}

TEST(LanguageChoice, TheChosenLanguageRelabelsAtOnceAndIsKeptAcrossLaunches) {
  TempDir data;
  // Outlives the first launch, because the last part of the test compares against it.
  SystemLanguage device = SystemLanguage::Unknown;
  {
    Launch l(data);
    ASSERT_TRUE(l.run.status) << l.run.status.error;
    auto* manager = Toolkit::Localization::LocalizationManager::Instance();
    device = manager->CurrentLocale()->language;  // no choice yet: the device's, or the default
    Game::UILanguageButton* french = Button(l, SystemLanguage::French);
    Game::UILanguageButton* spanish = Button(l, SystemLanguage::Spanish);
    ASSERT_TRUE(french && spanish && Button(l, SystemLanguage::English));
    // Spanish first and French second: the second choice must take the highlight away from the
    // first, and it is the one the next launch has to find.
    spanish->Choose();
    EXPECT_EQ(PlayLabel(l), "Jugar") << "at once, without a frame";
    EXPECT_TRUE(spanish->IsCurrent());
    french->Choose();
    EXPECT_EQ(PlayLabel(l), "Jouer");
    EXPECT_EQ(french->background->color, french->currentColor);
    EXPECT_EQ(spanish->background->color, spanish->otherColor);
    // A screen not shown yet takes the language when it first shows.
    l.Play();
    Engine::SceneObject* caption = GameRun::FindBelow(l.root->coreGame->sceneObject(), "Caption");
    ASSERT_TRUE(caption);
    // "Score" is also an English word, so this caption alone would not prove the translation; the
    // pedal label below does.
    EXPECT_EQ(caption->GetComponent<Toolkit::TextWrapper>()->text(), "Score");
    EXPECT_EQ(GameRun::FindBelow(*l.hint->pedalHint, "Label")
                  ->GetComponent<Toolkit::TextWrapper>()
                  ->text(),
              "Maintenez pour pédaler");
  }
  {
    Launch l(data);
    ASSERT_TRUE(l.run.status) << l.run.status.error;
    // Nothing is chosen in this launch, so French can only come from what the first one stored.
    EXPECT_EQ(Toolkit::Localization::LocalizationManager::Instance()->CurrentLocale()->language,
              SystemLanguage::French);
    EXPECT_EQ(PlayLabel(l), "Jouer");
    EXPECT_EQ(Button(l, SystemLanguage::French)->background->color,
              Button(l, SystemLanguage::French)->currentColor);
  }
  // A stored value no locale serves, or no language at all, leaves the device's language.
  for (int32_t stored : {static_cast<int32_t>(SystemLanguage::German), 99, -1}) {
    {
      // This launch is there to write the value into the data directory, over the French kept
      // earlier; it ends with the block, and the next one starts from what it left.
      Launch l(data);
      ASSERT_TRUE(l.run.status) << l.run.status.error;
      Engine::Preferences::SetInt("language", stored);
    }
    Launch l(data);
    ASSERT_TRUE(l.run.status) << l.run.status.error;
    // Compared with the language seen before any choice, so the test does not depend on the
    // language of the machine it runs on.
    EXPECT_EQ(Toolkit::Localization::LocalizationManager::Instance()->CurrentLocale()->language,
              device)
        << stored;
  }
}

}  // namespace
}  // namespace Airturn::Test
