#pragma once
#include <cstdint>

#include "engine/core/ComponentSet.h"

namespace Engine {

class ParticleEmitter;

/// Simulates the loop's particle emitters of active objects once per frame, after Update (so
/// that they emit from where this frame's Update and animation put them), in the order they were
/// enabled. Emitters join it (adding it to the loop when it is missing) when they are enabled.
class ParticleSimulation final : public ComponentSystem<ParticleSimulation, ParticleEmitter> {
 public:
  void AfterUpdate() override;

  /// A seed for an emitter authored without one. Drawn from a sequence of the loop's own, not
  /// from the engine's random source, so that adding an effect never changes how a level plays.
  uint32_t NextSeed();

 private:
  uint32_t seeds_ = 0;
};

}  // namespace Engine
