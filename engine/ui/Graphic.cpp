/*
 * Supplies what drawable UI elements share: waking one makes sure it has a rectangle transform,
 * and its colour is multiplied by a tint.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

RectTransform& Graphic::rectTransform() const {
  // A miss adds the component, so even this const getter can change the object.
  RectTransform* r = GetComponent<RectTransform>();
  return r ? *r : sceneObject().AddComponent<RectTransform>();
}

Color Graphic::drawColor() const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

bool Graphic::Raycast(glm::vec2 /*screenPoint*/, bool groupsAllow) const { return groupsAllow; }

void Graphic::Awake() { rectTransform(); }

void Graphic::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "color", color);
  Field(v, "raycastTarget", raycastTarget);
}

}  // namespace Engine::UI
