#pragma once
#include <vector>

#include "engine/physics/bullet/States.h"

namespace Engine {
class Collider;
class RigidBody;
}  // namespace Engine

namespace Engine::Detail {

/// Mass properties of a body about its centre of mass, in the object's unscaled local frame.
struct MassProperties {
  glm::vec3 center{0.0f};
  glm::vec3 inertia{1.0f};  ///< principal moments, taken along the object's axes
};

/// Gives `state` a new compound made of `solids` (each placed relative to the body's object and
/// shifted so that the centre of mass is the compound's origin) and returns its mass properties.
/// The previous compound and shapes are handed back in `retired` so that they outlive the
/// Bullet body still using them.
MassProperties BuildCompound(BodyState& state, const RigidBody& body,
                             const std::vector<Collider*>& solids, BodyState& retired);

}  // namespace Engine::Detail
