#pragma once

namespace Engine {

/// Registers the physics components and settings that asset files may name.
void RegisterPhysicsTypes();

}  // namespace Engine
