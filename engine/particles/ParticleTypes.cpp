#include "engine/particles/ParticleTypes.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

void RegisterParticleTypes() { TypeRegistry::Register<ParticleEmitter>(); }

}  // namespace Engine
