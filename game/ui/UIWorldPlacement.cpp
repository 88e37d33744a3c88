/*
 * Moves an element to a world point, first converting the point into the parent's space when a
 * rectangle takes it.
 */
#include "game/ui/UIWorldPlacement.h"

#include <glm/mat4x4.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Game {

void PlaceAtWorldPosition(const Engine::Component& element, const glm::vec3& world) {
  auto* rect = element.GetComponent<Engine::UI::RectTransform>();
  if (!rect) {
    element.transform().SetPosition(world);
    return;
  }
  // Stays identity without a parent, where local and world coordinates coincide.
  glm::mat4 parentToWorld(1.0f);
  if (const Engine::SceneObject* parent = element.sceneObject().parent()) {
    const auto* parentRect = parent->GetComponent<Engine::UI::RectTransform>();
    parentToWorld =
        parentRect ? parentRect->LocalToWorld() : parent->transform().LocalToWorldMatrix();
  }
  // The w of 1 lets the parent's translation count: under a parent only shifted to x = 100, world
  // x 130 becomes local 30.
  rect->SetLocalPosition(glm::vec3(glm::inverse(parentToWorld) * glm::vec4(world, 1.0f)));
}

}  // namespace Game
