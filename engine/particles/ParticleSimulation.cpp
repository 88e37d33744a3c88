#include "engine/particles/ParticleSimulation.h"

#include "engine/core/Time.h"
#include "engine/particles/ParticleEmitter.h"

namespace Engine {

void ParticleSimulation::AfterUpdate() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  members_.ForEach([&](ParticleEmitter& e) { e.Simulate(e.unscaledTime ? unscaled : scaled); });
}

}  // namespace Engine
