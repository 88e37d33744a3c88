#pragma once
#include "engine/core/ComponentSet.h"

namespace Engine {

class ParticleEmitter;

/// Simulates the loop's particle emitters of active objects once per frame, after Update (so
/// that they emit from where this frame's Update and animation put them), in the order they were
/// enabled. Emitters join it (adding it to the loop when it is missing) when they are enabled.
class ParticleSimulation final : public ComponentSystem<ParticleSimulation, ParticleEmitter> {
 public:
  void AfterUpdate() override;
};

}  // namespace Engine
