#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;
class Collider;  // engine/physics

/// What a component learns when its collider begins touching another one.
struct Collision {
  /// The other party: its body's scene object when it has a body, else its collider's object.
  Ref<SceneObject> other;
  /// The other party's collider.
  Ref<Collider> collider;
  /// Velocity of the other party relative to this one at the moment of contact.
  glm::vec3 relativeVelocity{0.0f};
  /// A point of the contact, in world space, and the normal pointing from the other party to us.
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

}  // namespace Engine
