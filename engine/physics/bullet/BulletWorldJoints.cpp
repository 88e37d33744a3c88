// The joints part of the Bullet world: constraints come and go with the bodies they hold.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/JointBuilder.h"
#include "engine/physics/bullet/JointState.h"

namespace Engine::Detail {
namespace {

constexpr int kJointIterations = 40;

Pose Inverse(const Pose& p) {
  const glm::quat r = glm::inverse(p.rotation);
  return {r * -p.position, r};
}

Pose Compose(const Pose& a, const Pose& b) {
  return {a.position + a.rotation * b.position, a.rotation * b.rotation};
}

}  // namespace

void BulletWorld::AddJoint(Joint& j) {
  j.state_ = std::make_unique<JointState>();
  j.state_->world = this;
  joints_.emplace_back(j);
  jointsDirty_ = true;
}

void BulletWorld::RemoveJoint(Joint& j) {
  if (!j.state_) return;
  RemoveConstraint(*j.state_);
  j.state_.reset();
  std::erase(joints_, Ref<Joint>(j));
}

void BulletWorld::RemoveConstraint(JointState& s) {
  if (!s.constraint) return;
  world_->removeConstraint(s.constraint.get());
  s.constraint.reset();
}

void BulletWorld::DetachJoints(const RigidBody& body) {
  // A body built again (or for the first time) may be what a waiting joint needs.
  if (!joints_.empty()) jointsDirty_ = true;
  const Ref<RigidBody> b(body);
  for (const Ref<Joint>& ref : joints_) {
    Joint* j = ref.Get();
    if (!j || !j->state_->constraint || (j->state_->a != b && j->state_->b != b)) continue;
    RemoveConstraint(*j->state_);
  }
}

void BulletWorld::PlaceJoints() {
  jointsDirty_ = false;
  for (const Ref<Joint>& ref : joints_)
    if (Joint* j = ref.Get(); j && !j->state_->constraint && !j->state_->broken) PlaceJoint(*j);
}

void BulletWorld::PlaceJoint(Joint& j) {
  JointState& s = *j.state_;
  // A body ready to hold a joint: in the world with its Bullet body built.
  const auto Ready = [](const RigidBody* body) -> BodyState* {
    return body && body->state_ && body->state_->rb && !body->state_->dirty ? body->state_.get()
                                                                            : nullptr;
  };
  RigidBody* bodyA = j.sceneObject().GetComponent<RigidBody>();
  BodyState* a = Ready(bodyA);
  // A connected body that was set and has since been destroyed leaves the joint out for good:
  // it does not fall back to holding its body to the world.
  const bool toWorld = static_cast<const HandleBase&>(j.connectedBody).generation == 0;
  RigidBody* bodyB = j.connectedBody.Get();
  BodyState* b = toWorld ? nullptr : Ready(bodyB);
  if (!a || (!toWorld && !b)) return;
  if (bodyA == bodyB) {
    Log::Warning("Joint: the connected body is the joint's own body", &j);
    s.broken = true;
    return;
  }
  if (!s.framed) {
    // The rest pose is the one the bodies have now, as physics holds them.
    const Pose poseA = BodyPose(*a);
    const glm::vec3 at = j.transform().TransformPoint(j.anchor);
    const Pose frame = JointFrame(j, at, j.transform().TransformDirection(j.axis));
    Pose frameB = frame;
    if (!j.autoConfigureConnectedAnchor)
      frameB.position =
          bodyB ? bodyB->transform().TransformPoint(j.connectedAnchor) : j.connectedAnchor;
    s.inA = Compose(Inverse(poseA), frame);
    s.inB = b ? Compose(Inverse(BodyPose(*b)), frameB) : frameB;
    s.framed = true;
  }
  // Bullet's bodies sit at their centres of mass, which move when colliders change.
  const Pose inA{s.inA.position - a->comOffset, s.inA.rotation};
  const Pose inB = b ? Pose{s.inB.position - b->comOffset, s.inB.rotation} : s.inB;
  s.constraint = BuildConstraint(j, *a->rb, b ? b->rb.get() : nullptr, inA.ToBt(), inB.ToBt());
  // Chains of bodies of unlike masses (a ragdoll's arm off its chest) need more passes than
  // contacts do to stay together; only steps with joints pay for them.
  s.constraint->setOverrideNumSolverIterations(kJointIterations);
  if (j.breakForce > 0)
    s.constraint->setBreakingImpulseThreshold(j.breakForce * Time::fixedDeltaTime());
  world_->addConstraint(s.constraint.get(), !j.enableCollision);
  s.a = Ref<RigidBody>(bodyA);
  s.b = Ref<RigidBody>(bodyB);
  a->rb->activate(true);
  if (b) b->rb->activate(true);
}

void BulletWorld::CheckBrokenJoints() {
  for (const Ref<Joint>& ref : joints_) {
    Joint* j = ref.Get();
    if (!j || !j->state_->constraint || j->state_->constraint->isEnabled()) continue;
    RemoveConstraint(*j->state_);
    j->state_->broken = true;
  }
}

void BulletWorld::RemoveAllJoints() {
  for (const Ref<Joint>& ref : joints_)
    if (Joint* j = ref.Get()) {
      RemoveConstraint(*j->state_);
      j->state_.reset();
    }
  joints_.clear();
}

}  // namespace Engine::Detail
