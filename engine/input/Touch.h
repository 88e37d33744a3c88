#pragma once
#include <glm/vec2.hpp>

namespace Engine {

/// Where a touch is in its life during the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// One finger on the screen as seen in this frame.
struct Touch {
  int fingerId = -1;         ///< small and stable while the finger is down; reused afterwards
  glm::vec2 position{0.0f};  ///< pixels, origin at the bottom-left of the screen
  TouchPhase phase = TouchPhase::Cancelled;
};

}  // namespace Engine
