#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Loop.h"
#include "engine/host/GlPasses.h"
#include "engine/host/PngFile.h"
#include "engine/host/sdl/SdlHost.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/support/TestSupport.h"
#include "tests/toolkit/top/UIScreens.h"
#include "toolkit/localization/LocalesList.h"
#include "toolkit/localization/LocalizationTypes.h"

namespace {

using namespace Engine;
using namespace Engine::UI;

constexpr glm::ivec2 kSize{540, 960};

glm::u8vec4 At(const Engine::Image& image, glm::vec2 bottomUp) {
  return image.Pixel(static_cast<int>(bottomUp.x), image.height - 1 - static_cast<int>(bottomUp.y));
}

// The screen point of a canvas point (canvas 1080×1920 on 540×960: half scale, origin centred).
glm::vec2 Screen(glm::vec2 canvas) { return canvas * 0.5f + glm::vec2(270, 480); }

bool Near(glm::u8vec4 p, Color c, int tolerance = 12) {
  const glm::u8vec4 e = ToBytes(c);
  for (int i = 0; i < 3; ++i)
    if (std::abs(static_cast<int>(p[i]) - static_cast<int>(e[i])) > tolerance) return false;
  return true;
}

// Pixels in a screen rectangle at least this bright (text in white or gold on the dark panel).
int BrightPixels(const Engine::Image& image, glm::vec2 lo, glm::vec2 hi) {
  int n = 0;
  for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
    for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
      if (At(image, {x, y}).r > 200) ++n;
  return n;
}

TEST(UIScreenshot, APanelInEachLanguageWithButtonToggleGaugeAndText) {
  Loop loop;
  auto opened = AddOffscreenRenderer(loop, kSize);
  GlRenderer* renderer = opened.value;
  if (!opened) {
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << "no OpenGL display: " << opened.error;
    GTEST_SKIP() << "no OpenGL display (" << opened.error << "); run under xvfb-run";
  }
  AddUI(loop);
  AddGlPasses(loop);
  Toolkit::Localization::RegisterLocalizationTypes();
  ASSERT_TRUE(Assets::SetRoot(Airturn::Test::SourceDir() / "assets"));
  auto locales = Assets::Load<Toolkit::Localization::LocalesList>("locales/Locales");
  ASSERT_TRUE(locales) << locales.error;
  Canvas& canvas = Airturn::Test::AddCanvas();
  Airturn::Test::LanguagePanel panels[3];
  const float fills[3] = {0.25f, 0.5f, 0.75f};
  for (int i = 0; i < 3; ++i)
    panels[i] = Airturn::Test::AddLanguagePanel(canvas.sceneObject(), *locales->locales[i],
                                                {0, 640.0f - 640.0f * i}, fills[i]);
  loop.RunFrames(2);
  const Engine::Image image = renderer->ReadPixels();
  Airturn::Test::TempDir dir;
  const std::string png = std::getenv("AIRTURN_UI_SCREENSHOT")
                              ? std::getenv("AIRTURN_UI_SCREENSHOT")
                              : (dir.path() / "ui.png").string();
  const Engine::Status written = Engine::WritePngFile(image, png);
  EXPECT_TRUE(written) << written.error;
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 c{0, 640.0f - 640.0f * i};
    SCOPED_TRACE(locales->locales[i]->languageCode);
    // The panel's own colour between its widgets, and not in the corner its rounding cuts off.
    EXPECT_TRUE(Near(At(image, Screen(c + glm::vec2(-470, 120))), panels[i].panel->color));
    EXPECT_FALSE(Near(At(image, Screen(c + glm::vec2(-497, 297))), panels[i].panel->color, 30))
        << "corner cut";
    // The button's orange beside its label, the toggle's green check.
    EXPECT_TRUE(Near(At(image, Screen(c + glm::vec2(-420, 40))), panels[i].button->color));
    EXPECT_TRUE(Near(At(image, Screen(c + glm::vec2(170, 40))), panels[i].check->color));
    // The bar is filled to its fraction of 640 units from its left end at x = -220.
    const float end = -220 + 640 * fills[i];
    EXPECT_TRUE(Near(At(image, Screen(c + glm::vec2(end - 20, -170))), panels[i].gauge->color));
    EXPECT_FALSE(Near(At(image, Screen(c + glm::vec2(end + 20, -170))), panels[i].gauge->color));
    // Text shows: the title and the button's label put bright pixels where they stand.
    EXPECT_GT(
        BrightPixels(image, Screen(c + glm::vec2(-450, 180)), Screen(c + glm::vec2(450, 260))),
        300);
    EXPECT_GT(BrightPixels(image, Screen(c + glm::vec2(-400, 10)), Screen(c + glm::vec2(-60, 70))),
              150);
  }
}

}  // namespace
