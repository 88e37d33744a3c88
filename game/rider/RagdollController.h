#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Game {

/// Holds a rig of bodies and colliders inert (kinematic, colliders off) while it is animated, and
/// releases it into free physics on `Activate`.
class RagdollController final : public Engine::Component {
  AIRTURN_OBJECT(RagdollController, Engine::Component)

 public:
  /// The rig's animation, switched off on `Activate`; may be absent.
  Engine::Ref<Engine::AnimationController> anim;
  /// What the follow camera tracks while the rider is dying or dead.
  Engine::Ref<Engine::SceneObject> camTarget;

  /// Raised at the end of `Activate`, for parts that must change more than the rig's own state
  /// when it comes loose (a wheel taking over from the riding one).
  Engine::Callback<> onActivate;

  const std::vector<Engine::Ref<Engine::RigidBody>>& Bodies() const { return bodies; }
  const std::vector<Engine::Ref<Engine::Collider>>& Colliders() const { return colliders; }

  /// Enables the colliders and hands every body to physics with `velocity` (m/s), interpolated
  /// and with continuous detection.
  void Activate(const glm::vec3& velocity);

  void Awake() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  // The rig is this object and its active descendants.
  void Collect(const Engine::SceneObject& o);

  std::vector<Engine::Ref<Engine::RigidBody>> bodies;
  std::vector<Engine::Ref<Engine::Collider>> colliders;
};

}  // namespace Game
