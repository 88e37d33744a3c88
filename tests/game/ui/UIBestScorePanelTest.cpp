/*
 * Sets up one best-score panel and checks that its place and its counter are right as soon as
 * Setup returns, with no frame run in between.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ui/UIBestScorePanel.h"
#include "tests/game/ui/HudStage.h"

namespace Game::Test {
namespace {

TEST(UIBestScorePanel, SetupPlacesThePanelAtTheWorldPointAndShowsTheScoreAtOnce) {
  HudStage s;
  Engine::SceneObject& panel =
      Element(s.coins->sceneObject(), "Panel", {10, 10}, {200, 80}).sceneObject();
  panel.AddComponent<Engine::UI::Text>();
  auto& counter = panel.AddComponent<Toolkit::UI::UIIncrementableCounter>();
  counter.text = panel.AddComponent<Toolkit::TextWrapper>();
  // A delay of one second would hold back a gradual count, so the 1234 read below has to be set
  // directly.
  counter.delay = 1;
  auto& best = panel.AddComponent<UIBestScorePanel>();
  best.scoreCounter = counter;
  best.Setup({100, 700, 0}, 1234);
  const glm::vec3 at = panel.GetComponent<Engine::UI::RectTransform>()->position();
  EXPECT_NEAR(at.x, 100, 0.01);
  EXPECT_NEAR(at.y, 700, 0.01);
  EXPECT_EQ(counter.currentValue(), 1234);
  EXPECT_EQ(counter.targetValue, 1234);
  EXPECT_EQ(counter.text->text(), "1234");
}

}  // namespace
}  // namespace Game::Test
