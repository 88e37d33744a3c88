#pragma once
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace Engine {

/// The input of one frame: touches, the primary pointer and the keys. Back-ends report raw
/// changes (a finger went down, a key came up) after `BeginFrame`; the state turns them into
/// phases and this-frame edges that every reader of the frame sees alike.
class InputState {
 public:
  // --- Reading ------------------------------------------------------------------------------
  /// Touches in the order they began (index 0 is the oldest still listed).
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// The touch at `index`; a default touch (finger -1, phase Cancelled) when out of range.
  Touch touch(int index) const;

  bool pointerHeld() const { return pointerHeld_; }               ///< primary button is down
  bool pointerPressed() const { return pointerPressed_; }         ///< went down this frame
  bool pointerReleased() const { return pointerReleased_; }       ///< came up this frame
  glm::vec2 pointerPosition() const { return pointerPosition_; }  ///< pixels, bottom-left origin

  bool keyHeld(KeyCode key) const { return held_.test(Index(key)); }
  bool keyPressed(KeyCode key) const { return pressed_.test(Index(key)); }
  bool keyReleased(KeyCode key) const { return released_.test(Index(key)); }
  /// Text typed this frame, UTF-8 (what the keyboard produced, not key codes).
  const std::string& textTyped() const { return typed_; }

  // --- Reporting (back-ends) ----------------------------------------------------------------
  /// Starts a frame: ended and cancelled touches leave, the others become stationary (or take
  /// the end deferred from last frame), and the pointer and key edges clear.
  void BeginFrame();
  /// `source` is the back-end's own finger identity.
  void TouchDown(int64_t source, glm::vec2 position);
  void TouchMove(int64_t source, glm::vec2 position);
  void TouchUp(int64_t source, glm::vec2 position);
  void TouchCancel(int64_t source);
  void PointerDown(glm::vec2 position);
  void PointerUp(glm::vec2 position);
  void PointerMove(glm::vec2 position) { pointerPosition_ = position; }
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  void TypeText(std::string_view utf8) { typed_ += utf8; }
  /// Cancels every touch and releases the pointer and every key (the window lost the input).
  void ReleaseAll();
  /// Back to no input at all.
  void Reset() { *this = InputState(); }

 private:
  struct Tracked {
    Touch touch;
    int64_t source;
    // A touch that began this frame keeps Began until the next one, so no reader misses it.
    std::optional<TouchPhase> deferredEnd;
  };
  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
  Tracked* Find(int64_t source);
  int FreeFingerId() const;
  void End(int64_t source, TouchPhase phase);

  std::vector<Tracked> touches_;
  bool pointerHeld_ = false, pointerPressed_ = false, pointerReleased_ = false;
  glm::vec2 pointerPosition_{0.0f};
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
  std::bitset<kKeys> held_, pressed_, released_;
  std::string typed_;
};

}  // namespace Engine
