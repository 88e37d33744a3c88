/*
 * Brings joints into and out of the physics world, answers where their anchors are, and checks
 * authored values. The back-end owns the work of building a constraint; this code reads the result
 * from state_, which may be null, may lack a constraint, or may be marked broken. Anchors come
 * from the authored fields until state_ is framed, and from the stored frames afterwards.
 */
#include "engine/physics/Joint.h"

#include <utility>

#include "engine/core/AuthoringCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/JointState.h"

namespace Engine {
namespace {

Detail::Pose PoseOf(const Transform& t) { return {t.position(), t.rotation()}; }

// Rotates and then moves the point, with no scale, unlike Transform::TransformPoint.
glm::vec3 Apply(const Detail::Pose& p, const glm::vec3& local) {
  return p.position + p.rotation * local;
}

}  // namespace

Joint::Joint() = default;
Joint::~Joint() = default;

// State alone is not enough: a joint can have state_ and yet no constraint, and then it does not
// act.
bool Joint::inWorld() const { return state_ && state_->constraint; }

bool Joint::broken() const { return state_ && state_->broken; }

glm::vec3 Joint::worldAnchor() const {
  if (!state_ || !state_->framed) return transform().TransformPoint(anchor);
  // Once framed, the anchor is the stored one carried by the body's present pose, so later edits
  // to `anchor` do not show here.
  return Apply(PoseOf(transform()), state_->inA.position);
}

glm::vec3 Joint::connectedWorldAnchor() const {
  const RigidBody* b = connectedBody.Get();
  if (!state_ || !state_->framed) {
    // No connected anchor has been found yet, so it is taken to lie on the joint's own anchor.
    if (autoConfigureConnectedAnchor) return worldAnchor();
    return b ? b->transform().TransformPoint(connectedAnchor) : connectedAnchor;
  }
  // Without a connected body, inB.position is already in world space and needs no pose.
  return b ? Apply(PoseOf(b->transform()), state_->inB.position) : state_->inB.position;
}

void Joint::OnEnable() {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) {
    Log::Warning("Joint: there is no physics world; add a PhysicsWorld to the loop", this);
    return;
  }
  world->backEnd().AddJoint(*this);
}

void Joint::OnDisable() {
  if (state_) state_->world->RemoveJoint(*this);
}

void Joint::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "connectedBody", connectedBody);
  Field(v, "anchor", anchor);
  Field(v, "axis", axis);
  Field(v, "autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
  Field(v, "connectedAnchor", connectedAnchor);
  Field(v, "breakForce", breakForce);
  Field(v, "enableCollision", enableCollision);
}

void Joint::CheckAuthored(AuthoringCheck& check) const {
  if (!sceneObject().GetComponent<RigidBody>())
    check.Fail("", "a joint needs a RigidBody on its own object");
  // Compares the objects, because connectedBody refers to a component and not to the joint's
  // object.
  if (connectedBody && &connectedBody->sceneObject() == &sceneObject())
    check.Fail("/connectedBody", "is the joint's own body");
  // Written as a negated comparison so that NaN fails too; `breakForce < 0` would let it through.
  // The limit checks below use the same form.
  if (!(breakForce >= 0)) check.Fail("/breakForce", "must be 0 (never breaks) or more newtons");
}

void HingeJoint::CheckAuthored(AuthoringCheck& check) const {
  Base::CheckAuthored(check);
  if (!(lowerLimit >= -180 && lowerLimit <= 0))
    check.Fail("/lowerLimit", "must be -180 to 0 degrees");
  if (!(upperLimit >= 0 && upperLimit <= 180))
    check.Fail("/upperLimit", "must be 0 to 180 degrees");
}

void BallJoint::CheckAuthored(AuthoringCheck& check) const {
  Base::CheckAuthored(check);
  // Only all three at exactly 180 count as free. With 180, 90 and 180, swingLimit1 is held to its
  // 0 to 90 range and fails.
  const bool free = swingLimit1 == 180 && swingLimit2 == 180 && twistLimit == 180;
  if (!free && !(swingLimit1 >= 0 && swingLimit1 <= 90))
    check.Fail("/swingLimit1", "must be 0 to 90 degrees (or all three limits 180: a free joint)");
  const std::pair<const char*, float> limits[] = {{"/swingLimit2", swingLimit2},
                                                  {"/twistLimit", twistLimit}};
  for (const auto& [member, degrees] : limits)
    if (!(degrees >= 0 && degrees <= 180)) check.Fail(member, "must be 0 to 180 degrees");
}

void HingeJoint::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "useLimits", useLimits);
  Field(v, "lowerLimit", lowerLimit);
  Field(v, "upperLimit", upperLimit);
}

void BallJoint::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "swingLimit1", swingLimit1);
  Field(v, "swingLimit2", swingLimit2);
  Field(v, "twistLimit", twistLimit);
}

}  // namespace Engine
