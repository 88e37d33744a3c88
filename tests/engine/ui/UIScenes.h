#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Airturn::Test {

/// A headless run's systems for UI tests: scripted input, the null renderer (540×960) and the
/// UI; returns the input to script.
inline Engine::ScriptedInput& AddHeadlessUI(Engine::Loop& loop) {
  auto script = std::make_unique<Engine::ScriptedInput>();
  Engine::ScriptedInput& input = *script;
  loop.AddSystem(std::make_unique<Engine::InputSystem>(std::move(script)));
  loop.AddSystem(std::make_unique<Engine::RenderSystem>(std::make_unique<Engine::NullRenderer>()));
  Engine::UI::AddUI(loop);
  return input;
}

/// A canvas with the game's reference resolution (1080×1920, matched by width).
inline Engine::UI::Canvas& AddCanvas(const std::string& name = "Canvas") {
  Engine::SceneObject& o = Engine::SceneObject::Create(name);
  o.AddComponent<Engine::UI::RectTransform>();
  return o.AddComponent<Engine::UI::Canvas>();
}

/// A UI element under `parent` with the given anchors, pivot, position and size.
inline Engine::UI::RectTransform& AddElement(Engine::SceneObject& parent, const std::string& name,
                                             glm::vec2 anchorMin, glm::vec2 anchorMax,
                                             glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  Engine::SceneObject& o = Engine::SceneObject::Create(name, &parent);
  auto& r = o.AddComponent<Engine::UI::RectTransform>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = pivot;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

/// A centred image of `size` at `position` under `parent`.
inline Engine::UI::Image& AddImage(Engine::SceneObject& parent, const std::string& name,
                                   glm::vec2 position, glm::vec2 size, Engine::Color color = {}) {
  auto& r = AddElement(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto& image = r.sceneObject().AddComponent<Engine::UI::Image>();
  image.color = color;
  return image;
}

}  // namespace Airturn::Test
