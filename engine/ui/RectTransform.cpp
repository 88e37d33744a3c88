/*
 * Computes a UI element's rectangle, local position and world matrix from its anchors, pivot and
 * offsets. Nothing is cached: each query climbs through the parents' rectangles and matrices
 * again, so a change higher up shows at once and deep nesting costs more. The climb stops at a
 * root canvas, which takes its rectangle, centre and scale from the canvas instead of its own
 * fields.
 */
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

Rect RectTransform::RectIn(const Rect& parent) const {
  // With a parent 800 wide, anchors at 0.25 and 0.75 and a delta of -20, the width is 400 - 20 =
  // 380; with equal anchors the delta alone is the size.
  const glm::vec2 size = parent.size * (anchorMax - anchorMin) + sizeDelta;
  return Rect{-pivot * size, size};
}

glm::vec3 RectTransform::LocalPositionIn(const Rect& parent, float z) const {
  // The pivot also picks the point between the anchors: anchors 0 and 1 with pivot 0.5 measure
  // from the parent's middle.
  const glm::vec2 reference = parent.min + parent.size * glm::mix(anchorMin, anchorMax, pivot);
  const glm::vec2 p = reference + anchoredPosition;
  return {p.x, p.y, z};
}

Rect RectTransform::ParentRect() const {
  const SceneObject* parent = sceneObject().parent();
  if (!parent) return {};
  const RectTransform* p = parent->GetComponent<RectTransform>();
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  // A root canvas covers the screen around its centre, whatever its own fields say.
  if (const Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return c->ScreenRect();
  return RectIn(ParentRect());
}

glm::vec3 RectTransform::localPosition() const {
  if (const Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return c->ScreenCentre();
  return LocalPositionIn(ParentRect(), transform().localPosition().z);
}

void RectTransform::SetLocalPosition(const glm::vec3& p) {
  const glm::vec3 now = LocalPositionIn(ParentRect(), p.z);
  // The present offset is already part of `now`, so adding only the difference lands exactly on
  // `p`.
  anchoredPosition += glm::vec2(p) - glm::vec2(now);
  transform().SetLocalPosition(p);
}

glm::mat4 RectTransform::LocalToWorld() const {
  const Transform& t = transform();
  glm::mat4 parent(1.0f);
  const SceneObject* p = sceneObject().parent();
  const Canvas* c = GetComponent<Canvas>();
  if (c && c->isRootCanvas()) {
    // A root canvas ignores any parent object, its own rotation and its own scale.
    return glm::scale(glm::translate(glm::mat4(1.0f), c->ScreenCentre()),
                      glm::vec3(c->scaleFactor()));
  }
  if (p) {
    const RectTransform* pr = p->GetComponent<RectTransform>();
    parent = pr ? pr->LocalToWorld() : p->transform().LocalToWorldMatrix();
  }
  // Scale applies first, then rotation, both about the pivot, because the rectangle is stored
  // relative to it.
  return glm::scale(glm::translate(parent, localPosition()) * glm::mat4_cast(t.localRotation()),
                    t.localScale());
}

glm::vec3 RectTransform::position() const { return glm::vec3(LocalToWorld()[3]); }

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  const glm::mat4 m = LocalToWorld();
  const Rect r = rect();
  const auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {at(r.min.x, r.min.y), at(r.min.x, r.max().y), at(r.max().x, r.max().y),
          at(r.max().x, r.min.y)};
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

RectTransform* RectTransform::canvasRect() const {
  Canvas* c = canvas();
  return c ? c->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "anchorMin", anchorMin);
  Field(v, "anchorMax", anchorMax);
  Field(v, "pivot", pivot);
  Field(v, "anchoredPosition", anchoredPosition);
  Field(v, "sizeDelta", sizeDelta);
}

}  // namespace Engine::UI
