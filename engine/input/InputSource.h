#pragma once

namespace Engine {

class InputState;

/// Where a frame's input comes from: the SDL window, or a script (tests, the bot).
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Reports everything that happened since the last call; the frame has just begun.
  virtual void Poll(InputState& state) = 0;
};

}  // namespace Engine
