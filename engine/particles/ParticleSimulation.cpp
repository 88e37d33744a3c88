#include "engine/particles/ParticleSimulation.h"

#include "engine/core/Time.h"
#include "engine/particles/ParticleEmitter.h"

namespace Engine {

void ParticleSimulation::AfterUpdate() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  members_.ForEach([&](ParticleEmitter& e) { e.Simulate(e.unscaledTime ? unscaled : scaled); });
}

uint32_t ParticleSimulation::NextSeed() {
  // Weyl sequence through a multiplicative hash: distinct, well-spread and never 0 in practice.
  seeds_ += 0x9e3779b9u;
  const uint32_t seed = (seeds_ ^ (seeds_ >> 16)) * 0x85ebca6bu;
  return seed != 0 ? seed : 1;
}

}  // namespace Engine
