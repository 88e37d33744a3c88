#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/MotionConstraints.h"

namespace Engine {

namespace Detail {
struct BodyState;
class BulletWorld;
}  // namespace Detail

/// A body moved by the physics world. The colliders on its scene object and on its descendants
/// (down to the next body) form its one compound shape. It joins the world when its object becomes
/// active and leaves it at once when the object is deactivated or destroyed. While it is dynamic,
/// physics writes its pose to the transform after every step; a kinematic body follows its
/// transform instead. Velocities are world-space (m/s, rad/s).
class RigidBody final : public Component {
  AIRTURN_OBJECT(RigidBody, Component)

 public:
  /// Bodies one scene or template file may hold: coincident bodies cost the physics a pair each.
  static constexpr std::size_t kMostPerFile = 256;

  RigidBody();
  ~RigidBody() override;

  // --- Authored settings ---------------------------------------------------------------------
  float mass() const { return mass_; }
  /// Mass in kilograms (must be positive; smaller values are raised to 1e-4).
  void SetMass(float kilograms);
  /// Linear drag: each step the velocity is divided by (1 + drag·dt).
  float drag() const { return drag_; }
  void SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
  /// Angular drag, applied to the angular velocity the same way.
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  /// A kinematic body is moved by its transform only: no gravity, forces or contacts move it.
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  /// Draws the transform between the last two steps instead of at the last one.
  bool interpolate() const { return interpolate_; }
  void SetInterpolate(bool interpolate) { interpolate_ = interpolate; }
  /// Sweeps fast motion so that the body cannot pass through thin colliders in one step.
  bool continuousCollision() const { return continuousCollision_; }
  void SetContinuousCollision(bool continuous);
  const MotionConstraints& constraints() const { return constraints_; }
  /// Freezes axes; the velocity along a newly frozen axis is dropped.
  void SetConstraints(const MotionConstraints& constraints);

  /// Centre of mass in the object's local space: computed from the colliders unless set.
  glm::vec3 centerOfMass() const;
  void SetCenterOfMass(const glm::vec3& local);
  /// Back to the centre computed from the colliders.
  void ResetCenterOfMass();
  bool hasCustomCenterOfMass() const { return customCenterOfMass_; }

  // --- State ---------------------------------------------------------------------------------
  /// World pose of the object as physics holds it (the last step's, not the drawn one).
  glm::vec3 position() const;
  glm::quat rotation() const;
  /// The +Z axis of `rotation()`.
  glm::vec3 forward() const;
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& radiansPerSecond);
  /// Resting bodies fall asleep and cost nearly nothing until something wakes them.
  bool IsSleeping() const;
  void WakeUp();
  void Sleep();
  /// True while the body is part of a physics world.
  bool inWorld() const { return state_ != nullptr; }

  // --- Forces --------------------------------------------------------------------------------
  /// Adds a force at the centre of mass (see ForceMode); ignored by kinematic bodies.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  /// Adds a world-space torque (see ForceMode); ignored by kinematic bodies.
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(FieldVisitor& v) override;

 private:
  friend class Detail::BulletWorld;
  /// Asks the world to rebuild the body (shape, mass properties, kinematic state).
  void Rebuild();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool interpolate_ = false;
  bool continuousCollision_ = false;
  MotionConstraints constraints_;
  bool customCenterOfMass_ = false;
  glm::vec3 centerOfMass_{0.0f};
  // Kept while the body is outside the world, handed to it on entry.
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  std::unique_ptr<Detail::BodyState> state_;
};

}  // namespace Engine
