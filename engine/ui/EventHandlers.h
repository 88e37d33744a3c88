#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

/// What a pointer notification carries.
struct PointerEventData {
  glm::vec2 position{0.0f};       ///< pixels, bottom-left origin
  glm::vec2 pressPosition{0.0f};  ///< where the press began
};

// A component receives a notification by implementing the interface; the event system looks
// for it on the front-most graphic's object and then up its parents, and skips components that
// are not active and enabled.

/// The pointer went down over this object.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

/// The pointer that went down over this object came up (wherever it is now).
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

/// The pointer went down and came up over this object.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

/// This object became the selected one (a press on it).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};

/// This object stopped being the selected one.
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace Engine::UI
