#pragma once
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine::UI {

class Canvas;

/// An axis-aligned rectangle in local units: `min` is the lower-left corner, relative to the
/// pivot of the element it belongs to.
struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

/// The layout of a UI element inside its parent's rectangle: the anchors (fractions of the
/// parent's rectangle, min and max) stretch it, the size delta adds to what they span, the pivot
/// is the point of the rectangle that the anchored position places, relative to the anchors'
/// reference point. The element's transform keeps its rotation and scale; its local position is
/// derived from the layout (set it through `SetLocalPosition` here, not on the transform). Units
/// are the canvas's; a canvas's own rectangle is the screen divided by its scale.
class RectTransform final : public Component {
  AIRTURN_OBJECT(RectTransform, Component)

 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  /// The rectangle relative to the pivot, from the parent's rectangle as it is now.
  Rect rect() const;
  /// The local position the layout gives (x and y; z is the transform's own).
  glm::vec3 localPosition() const;
  /// Moves the element so that its local position becomes `p` (changes `anchoredPosition`).
  void SetLocalPosition(const glm::vec3& p);
  /// Local to world (screen pixels for elements of a canvas), from the layout as it is now.
  glm::mat4 LocalToWorld() const;
  /// World position of the pivot.
  glm::vec3 position() const;
  /// The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  /// The nearest canvas at or above this element, or null.
  Canvas* canvas() const;
  /// The rectangle transform of the nearest canvas at or above, or null.
  RectTransform* canvasRect() const;

  /// The rectangle of a child whose parent's rectangle is `parent` (the layout rule itself).
  Rect RectIn(const Rect& parent) const;
  /// The local position for a parent rectangle `parent`, with `z` kept.
  glm::vec3 LocalPositionIn(const Rect& parent, float z) const;
  /// The parent's rectangle; an empty one without a rectangle parent.
  Rect ParentRect() const;

  void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine::UI
