#pragma once
#include <glm/vec2.hpp>

#include "engine/core/RunContext.h"
#include "engine/input/InputState.h"

namespace Engine {

/// What components read: the input of the current frame. Without an input system every query
/// answers "nothing" (no touch, nothing held).
class Input {
 public:
  /// Number of touches listed this frame (ended ones stay for the frame they end in).
  static int touchCount() { return state().touchCount(); }
  /// The touch at `index`, oldest first; a default touch (phase Cancelled) when out of range.
  static Touch GetTouch(int index) { return state().touch(index); }

  /// The primary pointer button (the left mouse button, or the first finger) is held.
  static bool GetPointerButton() { return state().pointerHeld(); }
  /// The primary pointer button went down this frame.
  static bool GetPointerButtonDown() { return state().pointerPressed(); }
  /// The primary pointer button came up this frame.
  static bool GetPointerButtonUp() { return state().pointerReleased(); }
  /// The pointer in pixels, origin at the bottom-left.
  static glm::vec2 pointerPosition() { return state().pointerPosition(); }

  static bool GetKey(KeyCode key) { return state().keyHeld(key); }         ///< held
  static bool GetKeyDown(KeyCode key) { return state().keyPressed(key); }  ///< pressed this frame
  static bool GetKeyUp(KeyCode key) { return state().keyReleased(key); }   ///< released this frame

  /// The run's state, which every reader shares; the run's input system fills it.
  static InputState& state() { return RunContext::Current().Get<InputState>(); }
};

}  // namespace Engine
