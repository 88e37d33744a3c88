// Each game screen in each language, rendered off-screen on the virtual display: the controls'
// colours where the layout puts them, and each label drawn from its language's locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/host/PngFile.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/rider/ScoreController.h"
#include "game/ui/UICoreGame.h"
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

TEST(UIScreenshot, EachGameScreenInEachLanguage) {
  TempDir data;
  GameRun run(data, 1, false, Engine::HostMode::Screenshot);
  if (!run.status) {
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << "no OpenGL display: " << run.status.error;
    GTEST_SKIP() << "no OpenGL display (" << run.status.error << "); run under xvfb-run";
  }
  auto& gl =
      dynamic_cast<Engine::GlRenderer&>(run.loop().FindSystem<Engine::RenderSystem>()->renderer());
  auto* root = run.loop().scene().FindFirst<Game::UIRootController>();
  auto* localization = Toolkit::Localization::LocalizationManager::Instance();
  ASSERT_TRUE(root && localization);
  const char* keep = std::getenv("AIRTURN_SCREENS_DIR");  // where to keep the pictures to look at

  // Each screen: how to reach it, and a control whose colour and label are probed.
  struct Screen {
    const char* name;
    Toolkit::UI::UIMenuBase* menu;
    const char* control;
    std::function<void()> reach;
  };
  Game::AppController& app = *run.app;
  app.DebugRich();
  const Screen screens[] = {
      {"menu", root->mainMenu.Get(), "Play Button", [&] { app.Quit(); }},
      {"game", root->coreGame.Get(), "Retry Button",
       [&] {
         root->mainMenu->StartGame();
         app.failCount = 3;  // the skip is on offer
         run.Crash(30);
       }},
      {"over", root->gameOver.Get(), "Continue Button", [&] { run.core->GameOver(); }},
      {"victory", root->victory.Get(), "Next Button",
       [&] {
         app.Quit();
         root->mainMenu->StartGame();
         run.core->scoreController->SetScore(1250);
         run.core->Win();
       }},
  };
  struct Language {
    Engine::SystemLanguage language;
    const char* code;
  } const languages[] = {{Engine::SystemLanguage::English, "en"},
                         {Engine::SystemLanguage::French, "fr"},
                         {Engine::SystemLanguage::Spanish, "es"}};
  std::map<std::string, std::vector<uint64_t>> labels;  // per screen, one per language
  for (const Language& lang : languages) {
    localization->SetLanguage(lang.language);
    for (const Screen& screen : screens) {
      SCOPED_TRACE(std::string(screen.name) + " " + lang.code);
      screen.reach();
      run.Wait(0.6);  // the show animation ends
      ASSERT_TRUE(screen.menu->sceneObject().activeInHierarchy());
      const Engine::Image image = gl.ReadPixels();
      if (keep) {
        const std::string png = std::string(keep) + "/" + screen.name + "-" + lang.code + ".png";
        const Engine::Status written = Engine::WritePngFile(image, png);
        EXPECT_TRUE(written) << written.error;
      }
      Engine::SceneObject* found = GameRun::FindBelow(screen.menu->sceneObject(), screen.control);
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
      labels[screen.name].push_back(label.hash);
    }
  }
  // Every label reads differently in each language.
  for (const auto& [name, drawn] : labels) {
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_NE(drawn[0], drawn[1]) << name << ": English and French";
    EXPECT_NE(drawn[0], drawn[2]) << name << ": English and Spanish";
    EXPECT_NE(drawn[1], drawn[2]) << name << ": French and Spanish";
  }
}

}  // namespace
}  // namespace Airturn::Test
