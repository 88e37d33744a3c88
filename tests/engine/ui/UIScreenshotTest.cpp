#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/host/GlPasses.h"
#include "engine/host/sdl/SdlHost.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIScenes.h"

namespace {

using namespace Engine;
using namespace Engine::UI;
using Airturn::Test::AddCanvas;
using Airturn::Test::AddImage;

constexpr glm::ivec2 kSize{540, 960};

#define OPEN_OR_SKIP(renderer, loop)                                                             \
  auto opened = AddOffscreenRenderer(loop, kSize);                                               \
  GlRenderer* renderer = opened.value;                                                           \
  if (!opened) {                                                                                 \
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << "no OpenGL display: " << opened.error; \
    GTEST_SKIP() << "no OpenGL display (" << opened.error << "); run under xvfb-run";            \
  }

// Pixel rows of a read-back picture run from the top.
glm::u8vec4 At(const Engine::Image& image, glm::ivec2 bottomUp) {
  return image.Pixel(bottomUp.x, image.height - 1 - bottomUp.y);
}

TEST(UIScreenshot, ShapesAndFillsLandWhereTheLayoutPutsThem) {
  Loop loop;
  OPEN_OR_SKIP(renderer, loop);
  AddUI(loop);
  AddGlPasses(loop);
  Canvas& canvas = AddCanvas();
  // Canvas scale 0.5: a 400×400 red square at the centre covers 170..370 × 380..580 px.
  AddImage(canvas.sceneObject(), "Square", {0, 0}, {400, 400}, {1, 0, 0, 1});
  UI::Image& circle = AddImage(canvas.sceneObject(), "Circle", {0, 600}, {400, 400}, {0, 1, 0, 1});
  circle.shape = ImageShape::Circle;
  UI::Image& gauge = AddImage(canvas.sceneObject(), "Gauge", {0, -600}, {400, 100}, {0, 0, 1, 1});
  gauge.fillMethod = FillMethod::Horizontal;
  gauge.fillAmount = 0.5f;
  loop.RunFrame();
  const Engine::Image image = renderer->ReadPixels();
  EXPECT_EQ(At(image, {270, 480}), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(At(image, {172, 382}), glm::u8vec4(255, 0, 0, 255)) << "just inside the square";
  EXPECT_NE(At(image, {167, 480}), glm::u8vec4(255, 0, 0, 255)) << "just outside";
  // The circle (centre 270, 780, radius 100) leaves its rectangle's corners uncovered.
  EXPECT_EQ(At(image, {270, 780}), glm::u8vec4(0, 255, 0, 255));
  EXPECT_NE(At(image, {175, 685}), glm::u8vec4(0, 255, 0, 255));
  // The gauge spans 170..370 px and is filled to its middle.
  EXPECT_EQ(At(image, {200, 180}), glm::u8vec4(0, 0, 255, 255));
  EXPECT_NE(At(image, {340, 180}), glm::u8vec4(0, 0, 255, 255));
}

}  // namespace

namespace {

TEST(UIScreenshot, ASpriteIsDrawnTintedAndTheRightWayUp) {
  Loop loop;
  OPEN_OR_SKIP(renderer, loop);
  AddUI(loop);
  AddGlPasses(loop);
  // Two rows, top red and bottom blue, as in an image file (rows from the top).
  Sprite sprite;
  sprite.SetPixels(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
  Canvas& canvas = AddCanvas();
  UI::Image& image = AddImage(canvas.sceneObject(), "Sprite", {0, 0}, {400, 400}, {1, 1, 1, 1});
  image.sprite = &sprite;
  UI::Image& tinted = AddImage(canvas.sceneObject(), "Tinted", {0, 600}, {400, 400}, {0, 1, 1, 1});
  tinted.sprite = &sprite;
  loop.RunFrame();
  const Engine::Image shot = renderer->ReadPixels();
  // The square covers 170..370 × 380..580 px.
  EXPECT_EQ(At(shot, {270, 560}), glm::u8vec4(255, 0, 0, 255)) << "the top row on top";
  EXPECT_EQ(At(shot, {270, 400}), glm::u8vec4(0, 0, 255, 255));
  // Tinted cyan: red becomes black, blue stays blue.
  EXPECT_EQ(At(shot, {270, 860}), glm::u8vec4(0, 0, 0, 255));
  EXPECT_EQ(At(shot, {270, 700}), glm::u8vec4(0, 0, 255, 255));
}

}  // namespace
