#pragma once

namespace Engine {

/// Registers the particle types that asset files may name.
void RegisterParticleTypes();

}  // namespace Engine
