// Each game screen in each language, and the debug panel locked and unlocked, rendered off-screen
// on the virtual display: the controls' colours where the layout puts them, and each label drawn
// from its language's locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/PasswordHash.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/rider/ScoreController.h"
#include "game/ui/UICoreGame.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIDebugToggle.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIRootController.h"
#include "game/ui/UIVictory.h"
#include "tests/app/GameRun.h"
#include "toolkit/localization/LocalizationManager.h"

namespace Airturn::Test {
namespace {

struct Box {
  glm::vec2 lo, hi;  // screen pixels, from the bottom left
};
Box ScreenBox(const Engine::SceneObject& o) {
  const auto c = o.GetComponent<Engine::UI::RectTransform>()->GetWorldCorners();
  return {glm::vec2(c[0]), glm::vec2(c[2])};
}

glm::u8vec4 At(const Engine::Image& image, glm::vec2 p) {
  return image.Pixel(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
}

bool Near(glm::u8vec4 p, Engine::Color c, int tolerance = 10) {
  const glm::u8vec4 e = Engine::UI::ToBytes(c);
  for (int i = 0; i < 3; ++i)
    if (std::abs(static_cast<int>(p[i]) - static_cast<int>(e[i])) > tolerance) return false;
  return true;
}

// A label's drawing: how many white pixels, and a hash of where they are (equal for equal
// drawings, different for different texts).
struct Drawing {
  int bright = 0;
  uint64_t hash = 1469598103934665603ull;
};
Drawing Draw(const Engine::Image& image, const Box& b) {
  Drawing d;
  for (int y = static_cast<int>(b.lo.y); y < static_cast<int>(b.hi.y); ++y)
    for (int x = static_cast<int>(b.lo.x); x < static_cast<int>(b.hi.x); ++x) {
      const glm::u8vec4 p = At(image, {x, y});
      const bool on = std::min({p.r, p.g, p.b}) > 200;  // the labels are white
      d.bright += on;
      d.hash = (d.hash ^ (on ? 0x9e37u : 0x51u)) * 1099511628211ull;
    }
  return d;
}

// Skips the test without a display, unless CI requires one.
#define REQUIRE_DISPLAY(run)                                                                \
  if (!(run).status) {                                                                      \
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY"))                                             \
      FAIL() << "no OpenGL display: " << (run).status.error;                                \
    GTEST_SKIP() << "no OpenGL display (" << (run).status.error << "); run under xvfb-run"; \
  }

// Each screen: how to reach it from any other, and a control whose colour and label are probed.
struct Screen {
  const char* name;
  Toolkit::UI::UIMenuBase* (*menu)(Game::UIRootController& root);
  const char* control;
  void (*reach)(GameRun& run, Game::UIRootController& root);
};

void ReachGame(GameRun& run, Game::UIRootController& root) {
  run.app->Quit();
  run.Wait(0.6);  // back on the main menu
  root.mainMenu->StartGame();
  run.app->failCount = 3;  // the skip is on offer
  run.Crash(30);
}

const Screen kScreens[] = {
    {"menu", [](Game::UIRootController& r) -> Toolkit::UI::UIMenuBase* { return r.mainMenu.Get(); },
     "Play Button", [](GameRun& run, Game::UIRootController&) { run.app->Quit(); }},
    {"game", [](Game::UIRootController& r) -> Toolkit::UI::UIMenuBase* { return r.coreGame.Get(); },
     "Retry Button", ReachGame},
    {"over", [](Game::UIRootController& r) -> Toolkit::UI::UIMenuBase* { return r.gameOver.Get(); },
     "Continue Button",
     [](GameRun& run, Game::UIRootController& root) {
       ReachGame(run, root);
       run.core->GameOver();
     }},
    {"victory",
     [](Game::UIRootController& r) -> Toolkit::UI::UIMenuBase* { return r.victory.Get(); },
     "Next Button",
     [](GameRun& run, Game::UIRootController& root) {
       run.app->Quit();
       run.Wait(0.6);
       root.mainMenu->StartGame();
       run.Wait(2.5);  // a time of play to set against par
       run.core->scoreController->SetScore(1250);
       run.core->Win();
     }},
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// One screen a test, so that ctest draws the screens side by side.
class UIScreenshotOfScreen : public testing::TestWithParam<Screen> {};

TEST_P(UIScreenshotOfScreen, InEachLanguage) {
  const Screen& screen = GetParam();
  TempDir data;
  GameRun run(data, 1, false, Engine::HostMode::Screenshot);
  REQUIRE_DISPLAY(run);
  auto* root = run.loop().scene().FindFirst<Game::UIRootController>();
  auto* localization = Toolkit::Localization::LocalizationManager::Instance();
  ASSERT_TRUE(root && localization);
  run.app->DebugRich();

  struct Language {
    Engine::SystemLanguage language;
    const char* code;
  } const languages[] = {{Engine::SystemLanguage::English, "en"},
                         {Engine::SystemLanguage::French, "fr"},
                         {Engine::SystemLanguage::Spanish, "es"}};
  std::vector<uint64_t> labels;  // one per language
  for (const Language& lang : languages) {
    SCOPED_TRACE(std::string(screen.name) + " " + lang.code);
    localization->SetLanguage(lang.language);
    screen.reach(run, *root);
    run.Wait(0.6);  // the show animation ends
    Toolkit::UI::UIMenuBase* menu = screen.menu(*root);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->sceneObject().activeInHierarchy());
    const Engine::Image image = run.Picture(std::string(screen.name) + "-" + lang.code);
    Engine::SceneObject* found = GameRun::FindBelow(menu->sceneObject(), screen.control);
    ASSERT_NE(found, nullptr);
    Engine::SceneObject& control = *found;
    const Box box = ScreenBox(control);
    // The control's own colour under the middle of its label, clear of the text.
    const glm::vec2 inside{(box.lo.x + box.hi.x) / 2, box.lo.y + (box.hi.y - box.lo.y) * 0.1f};
    EXPECT_TRUE(Near(At(image, inside), control.GetComponent<Engine::UI::Image>()->color));
    // At 540×960, at least 44 pixels tall.
    EXPECT_GE(box.hi.y - box.lo.y, 44.0f);
    const Drawing label = Draw(image, box);
    EXPECT_GT(label.bright, 200) << "the label is drawn";
    labels.push_back(label.hash);
  }
  // The label reads differently in each language.
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_NE(labels[0], labels[1]) << "English and French";
  EXPECT_NE(labels[0], labels[2]) << "English and Spanish";
  EXPECT_NE(labels[1], labels[2]) << "French and Spanish";
}

INSTANTIATE_TEST_SUITE_P(UIScreenshot, UIScreenshotOfScreen, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& param) {
                           return std::string(param.param.name);
                         });

// The panel over the main menu, locked (the password card), unlocked (the actions and the
// immediate-mode rows) and with its level list: opaque cards, controls of a finger's size, the
// rows' window on its area.
TEST(UIScreenshot, TheDebugPanelLockedAndUnlocked) {
  TempDir data;
  GameRun run(data, 1, false, Engine::HostMode::Screenshot);
  REQUIRE_DISPLAY(run);
  auto* guard = run.loop().scene().FindFirst<Game::UIDebugToggle>(true);
  auto* debug = run.loop().scene().FindFirst<Game::UIDebug>(true);
  ASSERT_TRUE(guard && debug && debug->guiArea);
  auto hash = Engine::PasswordHash::Hash("test word");
  ASSERT_TRUE(hash) << hash.error;
  guard->passwordHash = hash.value;
  run.Wait(0.6);  // the main menu has shown

  const auto colour = [](const Engine::SceneObject& o) {
    return o.GetComponent<Engine::UI::Image>()->color;
  };
  // A control's own colour near its bottom edge, clear of its label, and its height.
  const auto probeControl = [&](const Engine::Image& image, const Engine::SceneObject& control) {
    SCOPED_TRACE(control.name());
    const Box box = ScreenBox(control);
    const glm::vec2 inside{(box.lo.x + box.hi.x) / 2, box.lo.y + (box.hi.y - box.lo.y) * 0.1f};
    EXPECT_TRUE(Near(At(image, inside), colour(control)));
    EXPECT_GE(box.hi.y - box.lo.y, 44.0f);
  };
  // Low in the info card, where the menu's title lies beneath: the card alone shows.
  const auto probeCardIsOpaque = [&](const Engine::Image& image) {
    const Box card = ScreenBox(*guard->nonLockedPanel);
    const glm::vec2 p{(card.lo.x + card.hi.x) / 2, card.lo.y + (card.hi.y - card.lo.y) * 0.1f};
    EXPECT_TRUE(Near(At(image, p), colour(*guard->nonLockedPanel), 3));
  };
  Engine::SceneObject& toggle = guard->debugToggle->sceneObject();
  Engine::SceneObject& submit = guard->passSumbitButton->sceneObject();
  Engine::SceneObject* restart = GameRun::FindBelow(*guard->lockedPanel, "Restart");
  ASSERT_TRUE(restart);

  guard->SetEnabled(true);
  run.Wait(0.1);
  const Engine::Image locked = run.Picture("debug-locked");
  probeControl(locked, toggle);
  probeControl(locked, submit);
  probeCardIsOpaque(locked);
  EXPECT_FALSE(Near(At(locked, ScreenBox(*restart).lo + 4.0f), colour(*restart)))
      << "the actions stay hidden while locked";

  guard->passInput->SetTextWithoutNotify("test word");
  guard->SubmitPassword();
  while (guard->checking()) {  // the word is checked off the game thread
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    run.Wait(1.0 / 60);
  }
  run.Wait(0.1);
  const Engine::Image unlocked = run.Picture("debug-unlocked");
  probeControl(unlocked, toggle);
  probeCardIsOpaque(unlocked);
  for (const char* name : {"Restart", "Quit", "Next Level", "Levels", "Reset Data"})
    probeControl(unlocked, *GameRun::FindBelow(*guard->lockedPanel, name));
  EXPECT_FALSE(Near(At(unlocked, ScreenBox(submit).lo + 4.0f), colour(submit)))
      << "the password card is gone";
  // The rows' window covers its area, inside the card: its own background at the area's
  // corners, and green captions (the current language, features that are on) inside.
  const Box area = ScreenBox(debug->guiArea->sceneObject());
  const Engine::Color card = colour(*guard->lockedPanel);
  EXPECT_FALSE(Near(At(unlocked, area.lo + 3.0f), card));
  EXPECT_FALSE(Near(At(unlocked, area.hi - 3.0f), card));
  EXPECT_TRUE(Near(At(unlocked, area.lo - 6.0f), card));
  int green = 0;
  for (int y = static_cast<int>(area.lo.y); y < static_cast<int>(area.hi.y); ++y)
    for (int x = static_cast<int>(area.lo.x); x < static_cast<int>(area.hi.x); ++x) {
      const glm::u8vec4 p = At(unlocked, {x, y});
      green += p.g > 200 && p.r < 80 && p.b < 80;
    }
  EXPECT_GT(green, 30);

  // The level list over the panel: its close control whole, clear of the toggle, and its entries.
  debug->OpenLevels();
  run.Wait(0.6);
  const Engine::Image levels = run.Picture("debug-levels");
  Engine::SceneObject* close = GameRun::FindBelow(debug->searchResultMenu->sceneObject(), "Close");
  ASSERT_TRUE(close);
  probeControl(levels, *close);
  const Box closeBox = ScreenBox(*close);
  const glm::vec2 rightEnd{closeBox.lo.x + (closeBox.hi.x - closeBox.lo.x) * 0.93f,
                           (closeBox.lo.y + closeBox.hi.y) / 2};
  EXPECT_TRUE(Near(At(levels, rightEnd), colour(*close))) << "the toggle leaves it free";
  Engine::SceneObject& list = debug->searchResultList->sceneObject();
  ASSERT_GT(list.childCount(), 1u);
  for (std::size_t i = 0; i < list.childCount(); ++i)
    probeControl(levels, *GameRun::FindBelow(list.child(i), "Button"));
}

// From the fifth cleared level, where the platform has a rating page, the victory screen asks
// for a rating below its card: the control whole, its own colour, its label drawn.
TEST(UIScreenshot, TheVictoryScreenAsksForARating) {
  TempDir data;
  GameRun run(data, 1, false, Engine::HostMode::Screenshot);
  REQUIRE_DISPLAY(run);
  auto* root = run.loop().scene().FindFirst<Game::UIRootController>();
  ASSERT_TRUE(root && root->victory && root->victory->rate);
  Engine::Device::SetPlatform(Engine::RuntimePlatform::Android);
  for (int i = 0; i < 4; ++i) run.app->DebugNextLevel();
  run.Wait(0.6);
  root->mainMenu->StartGame();
  run.core->scoreController->SetScore(1250);
  run.core->Win();
  run.Wait(0.6);
  Engine::SceneObject& rate = *root->victory->rate;
  ASSERT_TRUE(rate.activeInHierarchy());
  const Engine::Image image = run.Picture("victory-rate-en");
  const Box box = ScreenBox(rate);
  EXPECT_GE(box.lo.y, 0.0f) << "on the screen";
  EXPECT_GE(box.hi.y - box.lo.y, 44.0f);
  const glm::vec2 inside{(box.lo.x + box.hi.x) / 2, box.lo.y + (box.hi.y - box.lo.y) * 0.1f};
  EXPECT_TRUE(Near(At(image, inside), rate.GetComponent<Engine::UI::Image>()->color));
  EXPECT_GT(Draw(image, box).bright, 100) << "the label is drawn";
  // Clear of the card's next-level control.
  const Box next = ScreenBox(*GameRun::FindBelow(root->victory->sceneObject(), "Next Button"));
  EXPECT_LT(box.hi.y, next.lo.y);
}

}  // namespace
}  // namespace Airturn::Test
