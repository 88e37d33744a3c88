#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game {

class CoreController;

/// Reads the first touch every frame and forwards press, hold and release to the current
/// state's listener (the rider while a run is started). A touch that begins on a blocking
/// control is never followed. A followed touch that is cancelled, or that vanishes without
/// ending (the window lost focus), ends the follow with `InputCancel`, so the rider stops.
class InputController final : public Engine::Behaviour {
  AIRTURN_OBJECT(InputController, Engine::Behaviour)

 public:
  Engine::Ref<CoreController> core;  ///< authored

  /// A touch that began on the game area is being followed.
  bool downValid() const { return downValid_; }

  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  static glm::vec2 GetTouchPos();
  static bool TouchDown();
  static bool TouchHold();
  static bool TouchUp();
  static bool TouchLost();

  bool downValid_ = false;
};

}  // namespace Game
