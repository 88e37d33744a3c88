#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Toolkit {

/// Deciding whether a touch belongs to the UI, and placing UI elements over world points.
struct UIUtils {
  /// True when the UI under `inputPos` (pixels, bottom-left origin) should take the touch: a
  /// window of the debug GUI lies under it, or some graphic under it, front-most or not, is on an
  /// object with a push button or a `UIInputBlocker` (none without a UI event system).
  static bool IsInputBlocked(glm::vec2 inputPos);
  /// Puts `uiObjectToAlign` over the main camera's view of `targetWorldPosition`; a point at or
  /// behind the camera (or no camera, or no canvas) leaves it where it is.
  static void AlignToWorldPosition(const glm::vec3& targetWorldPosition,
                                   Engine::UI::RectTransform& uiObjectToAlign);
  static void AlignToWorldObject(const Engine::Transform& worldObject,
                                 Engine::UI::RectTransform& uiObjectToAlign);
};

}  // namespace Toolkit
