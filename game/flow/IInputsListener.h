#pragma once
#include <glm/vec3.hpp>

namespace Game {

/// An object that takes the player's touches (the rider while a run is started).
class IInputsListener {
 public:
  /// A touch began on the game area; pixels, z = 0.
  virtual void InputDown(const glm::vec3& screenPosition) = 0;
  /// The followed touch is still down (moving or resting).
  virtual void InputMove(const glm::vec3& screenPosition) = 0;
  /// The followed touch ended.
  virtual void InputUp() = 0;
  /// The followed touch was cancelled.
  virtual void InputCancel() = 0;

 protected:
  ~IInputsListener() = default;
};

}  // namespace Game
