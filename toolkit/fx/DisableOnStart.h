#pragma once
#include "engine/core/Behaviour.h"

namespace Toolkit {

/// Hides its object on its first frame (visible while authoring, hidden in play).
class DisableOnStart final : public Engine::Behaviour {
  AIRTURN_OBJECT(DisableOnStart, Engine::Behaviour)

 public:
  void Start() override { sceneObject().SetActive(false); }
};

}  // namespace Toolkit
