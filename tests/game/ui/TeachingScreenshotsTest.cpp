// The first level's hints and a paid landing's name in each language, rendered off-screen on the
// virtual display: drawn, readable, and clear of the heads-up display. AIRTURN_SCREENS_DIR keeps
// the pictures to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIControlsHint.h"
#include "game/ui/UICoreGame.h"
#include "game/ui/UIHud.h"
#include "game/ui/UILanguageButton.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIRootController.h"
#include "tests/app/GameRun.h"
#include "tests/game/ui/StagedJump.h"
#include "toolkit/TextWrapper.h"

namespace Airturn::Test {
namespace teaching_shots {
namespace {

struct Area {
  glm::vec2 lo, hi;  // screen pixels, from the bottom left
  // The comparisons are strict, so two areas that merely share an edge do not overlap: x spans of
  // 0 to 10 and 10 to 20 count as clear of each other.
  bool Overlaps(const Area& o) const {
    return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
  }
};
// Takes corners 0 and 2 as the low and high ends of the box, which holds for a rectangle that is
// neither rotated nor mirrored. The object must have a RectTransform, as the result is used
// unchecked.
Area AreaOf(const Engine::SceneObject& o) {
  const auto c = o.GetComponent<Engine::UI::RectTransform>()->GetWorldCorners();
  return {glm::vec2(c[0]), glm::vec2(c[2])};
}

// Areas count y from the bottom while the image is addressed from its top row, so y = 0 reads row
// height - 1.
glm::u8vec4 PixelAt(const Engine::Image& image, int x, int y) {
  return image.Pixel(x, image.height - 1 - y);
}

// White text pixels in `a`, and a hash of where they lie (different texts, different hashes).
struct Ink {
  int white = 0;
  uint64_t hash = 1469598103934665603ull;
};
Ink InkIn(const Engine::Image& image, const Area& a) {
  Ink ink;
  // The bounds are clamped to the image, so an area partly off the screen is measured by its
  // visible part and one wholly outside gives no ink, with no read out of range. The casts drop
  // fractions: an area from 10.7 to 20.7 covers pixels 10 to 19.
  for (int y = std::max(0, static_cast<int>(a.lo.y));
       y < std::min(image.height, static_cast<int>(a.hi.y)); ++y)
    for (int x = std::max(0, static_cast<int>(a.lo.x));
         x < std::min(image.width, static_cast<int>(a.hi.x)); ++x) {
      const glm::u8vec4 p = PixelAt(image, x, y);
      // The darkest channel decides, so a strong colour is not taken for white: (255, 230, 90)
      // fails on its blue.
      const bool on = std::min({p.r, p.g, p.b}) > 200;
      ink.white += on;
      // Dark pixels are mixed in too, in scan order, so the hash depends on where the white ones
      // lie and not just on how many there are.
      ink.hash = (ink.hash ^ (on ? 0x9e37u : 0x51u)) * 1099511628211ull;
    }
  return ink;
}

// The heads-up display's corners: level, score, progress bar, coins.
std::vector<Area> HudAreas(Game::UIRootController& root) {
  std::vector<Area> out;
  for (const char* name : {"Level Badge", "Score", "Progress"})
    out.push_back(AreaOf(*GameRun::FindBelow(root.coreGame->sceneObject(), name)));
  // The coins hang under the HUD's own object, the other three under the core game's, hence the
  // separate search.
  out.push_back(AreaOf(*GameRun::FindBelow(root.hud->sceneObject(), "Coins")));
  return out;
}

// `label` is drawn inside the screen and clear of the heads-up display.
Ink CheckPlaced(const Engine::Image& image, const Engine::SceneObject& label,
                const std::vector<Area>& hud) {
  // The expectations below do not stop the test, so the ink is measured and returned even for a
  // misplaced label.
  const Area a = AreaOf(label);
  EXPECT_GE(a.lo.x, 0);
  EXPECT_LE(a.hi.x, image.width);
  for (const Area& h : hud) EXPECT_FALSE(a.Overlaps(h)) << label.name() << " covers the HUD";
  const Ink ink = InkIn(image, a);
  EXPECT_GT(ink.white, 300) << label.name() << " is drawn";
  return ink;
}

TEST(TeachingScreenshots, TheHintsAndALandingsNameInEachLanguage) {
  // The names are compared exactly, including the non-breaking space French puts before the
  // exclamation mark.
  struct Language {
    Engine::SystemLanguage language;
    const char* code;
    const char* name;
  } const languages[] = {{Engine::SystemLanguage::English, "en", "Double flip!"},
                         {Engine::SystemLanguage::French, "fr", "Double salto\u00a0!"},
                         {Engine::SystemLanguage::Spanish, "es", "¡Doble mortal!"}};
  // One hash per language for each of the three pictures, in the order of `languages`, compared
  // once the loop is over.
  std::vector<uint64_t> pedal, flip, name;
  for (const Language& lang : languages) {
    SCOPED_TRACE(lang.code);
    // A new directory for each language: a flip or a language kept from the round before would
    // hide the hints or change the labels.
    TempDir data;
    GameRun run(data, 1, false, Engine::HostMode::Screenshot);
    if (!run.status) {
      // With the variable set, a missing display fails the test instead of skipping it, so a
      // machine meant to render cannot pass by rendering nothing. Both branches leave the test.
      if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << run.status.error;
      GTEST_SKIP() << "no OpenGL display (" << run.status.error << "); run under xvfb-run";
    }
    auto* root = run.loop().scene().FindFirst<Game::UIRootController>();
    run.Wait(0.1);
    std::vector<Game::UILanguageButton*> buttons;
    root->mainMenu->sceneObject().GetComponentsInChildren(buttons);
    for (Game::UILanguageButton* b : buttons)
      if (b->language == lang.language) b->Choose();
    run.Wait(0.6);

    root->mainMenu->StartGame();
    Engine::ScriptedInput& input = *run.host->scriptedInput();
    // The press is stamped just ahead of now, so it falls inside the wait below, and it stays down
    // until the riding picture has been taken.
    input.Down(Engine::Time::unscaledTime() + 0.01, {380, 300});  // the hand shows under it
    run.Wait(1.2);
    const std::vector<Area> hud = HudAreas(*root);
    auto* hint = run.loop().scene().FindFirst<Game::UIControlsHint>();
    ASSERT_TRUE(hint && hint->pedalHint->activeSelf());
    const Engine::Image riding = run.Picture(std::string("hint-") + lang.code);
    pedal.push_back(CheckPlaced(riding, *GameRun::FindBelow(*hint->pedalHint, "Label"), hud).hash);
    input.Up(Engine::Time::unscaledTime() + 0.01);

    // Staging the jump is what changes the hint from the pedal to the flip, so it comes after the
    // riding picture.
    StagedJump jump(run, *run.core->CurrentPlayer());
    // More than one turn but less than two, so the picture shows the rider in mid-flip.
    jump.Turn(400);
    ASSERT_TRUE(hint->flipHint->activeSelf());
    const Engine::Image air = run.Picture(std::string("hint-air-") + lang.code);
    flip.push_back(CheckPlaced(air, *GameRun::FindBelow(*hint->flipHint, "Label"), hud).hash);
    // The angle is the jump's total, not an addition: 720 makes the two turns the expected name
    // stands for, where 400 + 720 would make three.
    jump.Turn(720);
    ASSERT_TRUE(jump.Land());
    run.Wait(0.7);  // the coins have flown off the name
    Game::UICoreGame& game = *root->coreGame;
    EXPECT_EQ(game.landingName->text->text(), lang.name);
    const Engine::Image landed = run.Picture(std::string("landing-") + lang.code);
    name.push_back(CheckPlaced(landed, game.landingName->sceneObject(), hud).hash);
  }
  // Equal hashes for two languages would mean that the same text was drawn for both. The size is
  // asserted first because the entries are then indexed.
  for (const auto* drawn : {&pedal, &flip, &name}) {
    ASSERT_EQ(drawn->size(), 3u);
    EXPECT_NE((*drawn)[0], (*drawn)[1]);
    EXPECT_NE((*drawn)[0], (*drawn)[2]);
    EXPECT_NE((*drawn)[1], (*drawn)[2]);
  }
}

}  // namespace
}  // namespace teaching_shots
}  // namespace Airturn::Test
