#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {

class RigidBody;

namespace Detail {
struct JointState;
class BulletWorld;
}  // namespace Detail

/// Holds the rigid body on this object to another body (or, with none, to the world) at an
/// anchor. The joint's frame is taken once, from the bodies' poses when it first acts: that pose
/// is its rest pose, and limits count from it. It acts while both bodies are in the world: a body
/// leaving takes the joint out with it, and it comes back with the body; a body destroyed leaves
/// it out for good. A kinematic body holds what is joined to it as it moves. `HingeJoint`,
/// `BallJoint` and `FixedJoint` say how it bends.
class Joint : public Component {
  AIRTURN_OBJECT(Joint, Component)

 public:
  ~Joint() override;

  // --- Authored ------------------------------------------------------------------------------
  Ref<RigidBody> connectedBody;  ///< none: held to the world
  glm::vec3 anchor{0.0f};        ///< in this object's local space
  glm::vec3 axis{1, 0, 0};       ///< a hinge's axis, a ball joint's twist axis; local
  /// Finds the connected anchor where `anchor` lies when the joint comes into the world; else
  /// `connectedAnchor` is used, in the connected body's local space (world space without one).
  bool autoConfigureConnectedAnchor = true;
  glm::vec3 connectedAnchor{0.0f};
  float breakForce = 0;          ///< newtons beyond which it breaks for good; 0: it never does
  bool enableCollision = false;  ///< whether the two bodies still collide with each other

  // --- State ---------------------------------------------------------------------------------
  /// Whether the joint acts now (both bodies in the world, not broken).
  bool inWorld() const;
  bool broken() const;
  /// The anchor in world space, as each body holds it: apart only while the joint stretches.
  glm::vec3 worldAnchor() const;
  glm::vec3 connectedWorldAnchor() const;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(FieldVisitor& v) override;
  void CheckAuthored(AuthoringCheck& check) const override;

 protected:
  Joint();

 private:
  friend class Detail::BulletWorld;
  std::unique_ptr<Detail::JointState> state_;
};

/// Turns about `axis` only, between `lowerLimit` and `upperLimit` degrees from its rest pose when
/// `useLimits`.
class HingeJoint final : public Joint {
  AIRTURN_OBJECT(HingeJoint, Joint)

 public:
  bool useLimits = false;
  float lowerLimit = 0;  ///< degrees, -180 to 0
  float upperLimit = 0;  ///< degrees, 0 to 180

  void Reflect(FieldVisitor& v) override;
  void CheckAuthored(AuthoringCheck& check) const override;
};

/// Ball and socket: swings off `axis` by up to `swingLimit1` (0 to 90, about the frame's Y) and
/// `swingLimit2` (0 to 180, about its Z) degrees, and twists about it by up to `twistLimit`
/// either way. All three at 180 (the default): a free ball joint.
class BallJoint final : public Joint {
  AIRTURN_OBJECT(BallJoint, Joint)

 public:
  float swingLimit1 = 180;
  float swingLimit2 = 180;
  float twistLimit = 180;

  void Reflect(FieldVisitor& v) override;
  void CheckAuthored(AuthoringCheck& check) const override;
};

/// Holds the two bodies together as one.
class FixedJoint final : public Joint {
  AIRTURN_OBJECT(FixedJoint, Joint)
};

}  // namespace Engine
