#pragma once
#include "engine/core/Behaviour.h"

namespace Toolkit {

/// A billboard: every frame its object takes the main camera's world rotation, so it faces the
/// way the camera does. Without a main camera it stays as it is.
class FacingCamera final : public Engine::Behaviour {
  AIRTURN_OBJECT(FacingCamera, Engine::Behaviour)

 public:
  void Update() override;
};

}  // namespace Toolkit
