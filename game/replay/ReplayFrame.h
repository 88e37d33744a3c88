#pragma once
#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace Engine {
class InputState;
}

namespace Game {

class ReplayReader;
class ReplayWriter;

/// What drives one frame of a recorded run: its length and what the input was told. Touches are
/// those that changed in the frame (began, moved, ended, cancelled); the pointer and the keys
/// give their edges. Fixed in size, so that recording a frame allocates nothing.
struct ReplayFrame {
  static constexpr int kMaxTouches = 10;  ///< changed touches in one frame
  static constexpr int kMaxKeys = 8;      ///< keys with edges in one frame

  struct TouchChange {
    uint8_t finger = 0;
    Engine::TouchPhase phase = Engine::TouchPhase::Began;
    glm::vec2 position{0.0f};
  };
  struct KeyChange {
    Engine::KeyCode key = Engine::KeyCode::None;
    bool pressed = false, released = false, held = false;  ///< edges, and held at the end
  };

  float seconds = 0;  ///< the frame's length, as the loop gave it to every reader
  bool pointerMoved = false, pointerPressed = false, pointerReleased = false, pointerHeld = false;
  glm::vec2 pointer{0.0f};
  int touchCount = 0;
  std::array<TouchChange, kMaxTouches> touches{};
  int keyCount = 0;
  std::array<KeyChange, kMaxKeys> keys{};

  /// The frame as `state` holds it after the input's turn; `lastPointer` is where the pointer
  /// was a frame earlier. False when the frame holds more than a frame can keep.
  bool Capture(const Engine::InputState& state, glm::vec2 lastPointer, float frameSeconds);
  /// Tells `state` what it was told when recorded, positions multiplied by `scale`.
  void Apply(Engine::InputState& state, glm::vec2 scale) const;

  /// The frame in the file format; `previousSeconds` is the last frame's length (not repeated).
  void Write(ReplayWriter& out, float previousSeconds) const;
  /// Reads a frame written by `Write`; false on a malformed one.
  bool Read(ReplayReader& in, float previousSeconds);
};

}  // namespace Game
