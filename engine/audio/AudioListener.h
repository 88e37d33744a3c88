#pragma once
#include "engine/core/Behaviour.h"

namespace Engine {

/// The ears of the scene, on the camera's object: sounds are placed relative to its transform.
/// Disabled, or absent, nothing is heard.
class AudioListener final : public Behaviour {
  AIRTURN_OBJECT(AudioListener, Behaviour)

 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
