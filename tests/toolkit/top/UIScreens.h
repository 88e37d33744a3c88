/*
 * Builds a panel of sample widgets in one language and hands back pointers to the parts that tests
 * look at. The panel hangs under the given canvas object and the widgets hang under the panel, so
 * their positions are relative to its centre and the whole moves together. Strings are looked up
 * in the given locale as each label is made. The scene objects own everything, so the pointers in
 * the result last only as long as those objects.
 */
#pragma once
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UIScenes.h"
#include "toolkit/localization/LocaleDef.h"
#include "toolkit/localization/LocalizationUtils.h"

namespace Airturn::Test {

/// The parts of one language's panel that tests probe.
struct LanguagePanel {
  Engine::UI::Image* panel = nullptr;
  Engine::UI::Image* button = nullptr;
  Engine::UI::Image* check = nullptr;
  Engine::UI::Image* gauge = nullptr;
  Engine::UI::Text* title = nullptr;
};

// Anchors and pivot are all at the middle, so position is the offset from the parent's centre and
// size is absolute. The returned reference lets the caller set further properties, such as a bold
// style.
inline Engine::UI::Text& AddLabel(
    Engine::SceneObject& parent, const std::string& text, glm::vec2 position, glm::vec2 size,
    float fontSize, Engine::Color color,
    Engine::UI::TextAlignment alignment = Engine::UI::TextAlignment::MiddleCenter) {
  auto& r = AddElement(parent, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto& t = r.sceneObject().AddComponent<Engine::UI::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = alignment;
  return t;
}

/// A game screen's worth of UI in one language, 1000×600 canvas units centred at `centre`: a
/// rounded panel, a title, a button with its label, a toggle with its checkmark and label, and a
/// level gauge (a ring filled radially around a bar filled from the left) with its caption.
inline LanguagePanel AddLanguagePanel(Engine::SceneObject& canvas,
                                      const Toolkit::Localization::LocaleDef& locale,
                                      glm::vec2 centre, float fill) {
  using namespace Engine::UI;
  // Holds the locale by reference, which is enough because it is used only within this function.
  const auto L = [&](const char* key) {
    return Toolkit::Localization::LocalizationUtils::Localize(&locale, key);
  };
  LanguagePanel p;
  p.panel = &AddImage(canvas, "Panel", centre, {1000, 600}, {0.12f, 0.14f, 0.22f, 1});
  p.panel->shape = ImageShape::RoundedRectangle;
  p.panel->cornerRadius = 48;
  Engine::SceneObject& panel = p.panel->sceneObject();
  p.title = &AddLabel(panel, L("VICTORY"), {0, 220}, {900, 110}, 84, {1, 0.85f, 0.2f, 1});
  p.title->fontStyle = FontStyle::Bold;
  p.button = &AddImage(panel, "Retry", {-230, 40}, {420, 150}, {0.95f, 0.45f, 0.1f, 1});
  p.button->shape = ImageShape::RoundedRectangle;
  // 75 is half the height of 150, so the button's ends are full half circles. The bar below does
  // the same with 28 of 56.
  p.button->cornerRadius = 75;
  p.button->sceneObject().AddComponent<PushButton>();
  AddLabel(p.button->sceneObject(), L("RETRY"), {0, 0}, {400, 150}, 56, {1, 1, 1, 1}).fontStyle =
      FontStyle::Bold;
  Image& box = AddImage(panel, "Sound", {170, 40}, {110, 110}, {1, 1, 1, 1});
  box.shape = ImageShape::RoundedRectangle;
  box.cornerRadius = 20;
  p.check = &AddImage(box.sceneObject(), "Check", {0, 0}, {70, 70}, {0.2f, 0.75f, 0.3f, 1});
  p.check->shape = ImageShape::Circle;
  auto& toggle = box.sceneObject().AddComponent<Toggle>();
  // The check is a child of the box and serves as the toggle's graphic. The toggle's state is left
  // at its default, which decides whether the check shows.
  toggle.graphic = p.check;
  AddLabel(panel, L("SOUND"), {350, 40}, {240, 110}, 48, {1, 1, 1, 1}, TextAlignment::MiddleLeft);
  Image& ring = AddImage(panel, "Ring", {-360, -170}, {180, 180}, {0.3f, 0.8f, 1, 1});
  ring.shape = ImageShape::Ring;
  ring.ringThickness = 24;
  ring.fillMethod = FillMethod::Radial360;
  ring.fillOrigin = 2;
  ring.fillAmount = fill;
  Image& track = AddImage(panel, "Track", {100, -170}, {640, 56}, {0.3f, 0.32f, 0.4f, 1});
  track.shape = ImageShape::RoundedRectangle;
  track.cornerRadius = 28;
  // The gauge has the track's exact rectangle and is added after it, so the track shows only where
  // the gauge is not filled. The bar runs from x = 100 - 320 = -220 to 420, and a fill of 0.25
  // ends at -220 + 160 = -60.
  p.gauge = &AddImage(panel, "Gauge", {100, -170}, {640, 56}, {0.3f, 0.8f, 1, 1});
  p.gauge->shape = ImageShape::RoundedRectangle;
  p.gauge->cornerRadius = 28;
  p.gauge->fillMethod = FillMethod::Horizontal;
  p.gauge->fillAmount = fill;
  std::string level = L("LEVEL");
  // Puts the level number in place of the first "{0}", which is three characters long. A
  // translation without the placeholder is shown unchanged.
  if (const auto at = level.find("{0}"); at != std::string::npos) level.replace(at, 3, "3");
  AddLabel(panel, level, {100, -100}, {640, 70}, 44, {0.85f, 0.9f, 1, 1},
           TextAlignment::MiddleLeft);
  return p;
}

}  // namespace Airturn::Test
