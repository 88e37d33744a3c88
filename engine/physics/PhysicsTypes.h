#pragma once

namespace Engine {

/// Registers the physics components that asset files may name.
void RegisterPhysicsTypes();

}  // namespace Engine
