#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "game/rider/RagdollController.h"

namespace Game {

/// Lets the riding wheel on its object come off in a crash. The wheel it becomes, `loose`, waits
/// inactive (out of the physics world, so riding is not touched); when the bike's ragdoll comes
/// loose, the riding wheel's collider leaves the bike, `loose` appears in its place with its looks,
/// the bike's velocity at that point and the wheel's spin, and the riding wheel stops.
class DetachableWheel final : public Engine::Behaviour {
  AIRTURN_OBJECT(DetachableWheel, Engine::Behaviour)

 public:
  Engine::Ref<RagdollController> ragdoll;  ///< the bike's ragdoll, whose release frees the wheel
  Engine::Ref<Engine::RigidBody> bike;     ///< the bike's main body
  Engine::Ref<Engine::RigidBody> loose;    ///< the free wheel, on an inactive object
  /// Added as it comes off, in the bike's axes: a push (m/s) and a wobble (rad/s), so that the
  /// parts part ways and fall over instead of rolling on in line.
  glm::vec3 burst{0.0f};
  glm::vec3 wobble{0.0f};

  /// True once the free wheel has taken over.
  bool Detached() const { return detached; }
  void Detach();

  void Awake() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  bool detached = false;
};

}  // namespace Game
