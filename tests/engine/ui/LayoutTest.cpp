/*
 * Checks the arithmetic that turns anchors, pivots and canvas scale into screen positions, in both
 * directions between layout and transforms. Canvas units refer to a 1080×1920 layout, and the
 * expected corners are those units times the scale. Some tests read rectangles straight from the
 * elements, while others run the layout step or whole frames first, because transforms are written
 * only then. The screen size is shared by all tests, so those that change it restore it.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIScenes.h"

namespace {

using namespace Engine;
using namespace Engine::UI;
using Airturn::Test::AddCanvas;
using Airturn::Test::AddElement;

// Holds a screen size for one scope. The destructor sets 540×960 whatever the size was before, so
// do not nest these; and give the object a name, or it ends at once.
struct ScreenSize {
  explicit ScreenSize(glm::ivec2 s) { Screen::SetSize(s); }
  ~ScreenSize() { Screen::SetSize({540, 960}); }
};

// Compares x and y only; z is ignored.
void ExpectNear(glm::vec3 a, glm::vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST(CanvasScaler, KeepsTheReferenceLayoutOnEveryPortraitScreen) {
  // With match 0 the scale is width / 1080, with match 1 height / 1920, and the canvas is the
  // screen divided by it. For 540×1170 by height: 1170 / 1920 = 0.609, and 540 / 0.609 is about
  // 886 units wide.
  struct Case {
    glm::ivec2 screen;
    float match;
    float scale;
    glm::vec2 canvasSize;
  };
  const Case cases[] = {
      {{1080, 1920}, 0, 1.0f, {1080, 1920}},
      {{540, 960}, 0, 0.5f, {1080, 1920}},
      {{540, 960}, 1, 0.5f, {1080, 1920}},
      // A taller phone: matched by width the canvas grows taller; by height, wider.
      {{540, 1170}, 0, 0.5f, {1080, 2340}},
      {{540, 1170}, 1, 1170.0f / 1920.0f, {540 * 1920.0f / 1170.0f, 1920}},
  };
  Loop loop;
  Canvas& canvas = AddCanvas();
  for (const Case& c : cases) {
    ScreenSize size(c.screen);
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    const Rect r = canvas.GetComponent<RectTransform>()->rect();
    EXPECT_NEAR(r.size.x, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(r.size.y, c.canvasSize.y, 0.05f);
  }
}

TEST(RectTransform, AnchorsAndPivotsPlaceCornersOnTheScreen) {
  Loop loop;
  Canvas& canvas = AddCanvas();
  SceneObject& root = canvas.sceneObject();
  // A bar stretched along the top, 200 units high, 40 in from each side.
  auto& bar = AddElement(root, "Bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-80, 200});
  // A 100-unit button in the bar's lower-right corner, pivot at its own lower-right.
  auto& button =
      AddElement(bar.sceneObject(), "Button", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100});
  for (glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
    ScreenSize size(screen);
    const float s = static_cast<float>(screen.x) / 1080.0f;
    // Corners run clockwise from the bottom left: 0 bottom-left, 1 top-left, 2 top-right, 3
    // bottom-right. On the 540-wide screen the bar goes from (20, 860) to (520, 960).
    const auto bc = bar.GetWorldCorners();
    ExpectNear(bc[0], glm::vec3(40 * s, (1920 - 200) * s, 0), "bar bottom-left");
    ExpectNear(bc[2], glm::vec3((1080 - 40) * s, 1920 * s, 0), "bar top-right");
    const auto k = button.GetWorldCorners();
    ExpectNear(k[3], glm::vec3((1080 - 40 - 10) * s, (1920 - 200 + 10) * s, 0),
               "button bottom-right");
    ExpectNear(k[1], glm::vec3((1080 - 40 - 110) * s, (1920 - 200 + 110) * s, 0),
               "button top-left");
  }
}

TEST(RectTransform, LayoutWritesTransformsAndLocalPositionMovesTheAnchoredPosition) {
  Loop loop;
  loop.AddSystem(std::make_unique<UISystem>());
  Canvas& canvas = AddCanvas();
  auto& e =
      AddElement(canvas.sceneObject(), "E", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {20, 20});
  // Without a frame the layout has to be run by hand before the transform is read.
  UISystem::Current()->UpdateLayout();
  // Relative to the canvas centre: the lower-left anchor is half the canvas away.
  ExpectNear(e.transform().localPosition(), glm::vec3(100 - 540, 50 - 960, 0),
             "written by the layout");
  ExpectNear(e.transform().position(), e.position(), "transform and layout agree");
  // The write goes back through the anchor: the canvas centre is 540 right of and 960 above the
  // lower-left anchor, and that becomes the anchored position.
  e.SetLocalPosition({0, 0, 0});
  EXPECT_NEAR(e.anchoredPosition.x, 540, 1e-3f);
  EXPECT_NEAR(e.anchoredPosition.y, 960, 1e-3f);
  ExpectNear(e.position(), glm::vec3(270, 480, 0), "at the screen centre");
}

// Code that reads an element's transform next frame sees the same with or without a renderer.
TEST(RectTransform, AFrameThatDrawsNoUiStillLaysItOut) {
  Loop loop;
  Airturn::Test::AddHeadlessUI(loop);
  Canvas& canvas = AddCanvas();
  auto& e =
      AddElement(canvas.sceneObject(), "E", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {20, 20});
  loop.RunFrame();
  // Changed between frames, so only the second frame's layout can account for the result.
  e.anchoredPosition = {300, 200};
  loop.RunFrame();
  ExpectNear(e.transform().localPosition(), glm::vec3(300 - 540, 200 - 960, 0),
             "laid out at the frame's end");
}

}  // namespace
