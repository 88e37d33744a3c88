#pragma once
#include <memory>

#include "engine/physics/ShapeDesc.h"
#include "engine/physics/bullet/States.h"

namespace Engine::Detail {

/// Builds the Bullet shape of a collider at the given scale, centred on the shape's own origin
/// (the caller places it at `desc.center`). Null when the description has nothing to build.
std::unique_ptr<OwnedShape> BuildShape(const ShapeDesc& desc, const glm::vec3& scale);

}  // namespace Engine::Detail
