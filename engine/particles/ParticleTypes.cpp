/*
 * Hands the emitter component and its texture asset to the type registry, one call for each.
 */
#include "engine/particles/ParticleTypes.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleTexture.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

void RegisterParticleTypes() {
  TypeRegistry::Register<ParticleEmitter>();
  TypeRegistry::Register<ParticleTexture>();
}

}  // namespace Engine
