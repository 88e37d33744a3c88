#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Airturn::Test {

/// A canvas with the game's reference resolution (1080×1920, matched by width).
inline Engine::UI::Canvas& AddCanvas(const std::string& name = "Canvas") {
  Engine::SceneObject& o = Engine::SceneObject::Create(name);
  o.AddComponent<Engine::UI::RectTransform>();
  return o.AddComponent<Engine::UI::Canvas>();
}

/// A UI element under `parent` with the given anchors, pivot, position and size.
inline Engine::UI::RectTransform& AddElement(Engine::SceneObject& parent, const std::string& name,
                                             glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                             glm::vec2 position, glm::vec2 size) {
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
inline Engine::UI::Image& AddImage(Engine::SceneObject& parent, const std::string& name, glm::vec2 position,
                                   glm::vec2 size, Engine::Color color = {}) {
  auto& r = AddElement(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto& image = r.sceneObject().AddComponent<Engine::UI::Image>();
  image.color = color;
  return image;
}

}  // namespace Airturn::Test
