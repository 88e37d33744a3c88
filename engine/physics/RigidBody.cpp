#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace Engine {
namespace {

constexpr float kMinMass = 1e-4f;

glm::vec3 SafeDivide(const glm::vec3& v, const glm::vec3& by) {
  return {by.x != 0 ? v.x / by.x : 0.0f, by.y != 0 ? v.y / by.y : 0.0f,
          by.z != 0 ? v.z / by.z : 0.0f};
}

}  // namespace

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  if (state_) state_->world->RemoveBody(*this);
}

void RigidBody::OnEnable() {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) {
    Log::Warning("RigidBody: there is no physics world; add a PhysicsWorld to the loop", this);
    return;
  }
  world->backEnd().AddBody(*this);
}

void RigidBody::OnDisable() {
  if (state_) state_->world->RemoveBody(*this);
}

// The Bullet body, built first if a change is pending; null outside the world.
static btRigidBody* Live(const std::unique_ptr<Detail::BodyState>& state) {
  if (!state) return nullptr;
  if (state->dirty) state->world->Flush();
  return state->rb.get();
}

void RigidBody::Rebuild() {
  if (state_) state_->world->MarkDirty(*this);
}

void RigidBody::SetMass(float kilograms) {
  mass_ = std::max(kilograms, kMinMass);
  Rebuild();
}

void RigidBody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (state_) state_->world->ApplySettings(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  Rebuild();
}

void RigidBody::SetContinuousCollision(bool continuous) {
  continuousCollision_ = continuous;
  if (state_) state_->world->ApplySettings(*this);
}

void RigidBody::SetConstraints(const MotionConstraints& constraints) {
  constraints_ = constraints;
  velocity_ *= constraints.LinearFactor();
  angularVelocity_ *= constraints.AngularFactor();
  if (state_) state_->world->ApplySettings(*this);
}

glm::vec3 RigidBody::centerOfMass() const {
  if (customCenterOfMass_ || !Live(state_))
    return customCenterOfMass_ ? centerOfMass_ : glm::vec3(0.0f);
  return SafeDivide(state_->autoCenter, transform().lossyScale());
}

void RigidBody::SetCenterOfMass(const glm::vec3& local) {
  customCenterOfMass_ = true;
  centerOfMass_ = local;
  Rebuild();
}

void RigidBody::ResetCenterOfMass() {
  customCenterOfMass_ = false;
  Rebuild();
}

glm::vec3 RigidBody::position() const {
  return Live(state_) ? Detail::BulletWorld::BodyPose(*state_).position : transform().position();
}

glm::quat RigidBody::rotation() const {
  return Live(state_) ? Detail::BulletWorld::BodyPose(*state_).rotation : transform().rotation();
}

glm::vec3 RigidBody::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }

glm::vec3 RigidBody::velocity() const {
  const btRigidBody* rb = Live(state_);
  return rb ? Detail::ToGlm(rb->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const glm::vec3& v) {
  btRigidBody* rb = Live(state_);
  if (!rb) {
    velocity_ = v * constraints_.LinearFactor();
  } else if (!isKinematic_) {
    rb->setLinearVelocity(Detail::ToBt(v) * rb->getLinearFactor());
    rb->activate(true);
  }
}

glm::vec3 RigidBody::angularVelocity() const {
  const btRigidBody* rb = Live(state_);
  return rb ? Detail::ToGlm(rb->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& w) {
  btRigidBody* rb = Live(state_);
  if (!rb) {
    angularVelocity_ = w * constraints_.AngularFactor();
  } else if (!isKinematic_) {
    rb->setAngularVelocity(Detail::ToBt(w) * rb->getAngularFactor());
    rb->activate(true);
  }
}

bool RigidBody::IsSleeping() const {
  const btRigidBody* rb = Live(state_);
  return rb && !isKinematic_ && !rb->isActive();
}

void RigidBody::WakeUp() {
  if (btRigidBody* rb = Live(state_)) rb->activate(true);
}

void RigidBody::Sleep() {
  btRigidBody* rb = Live(state_);
  if (!rb || isKinematic_) return;
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
  btRigidBody* rb = Live(state_);
  if (!rb || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: state_->pendingAcceleration += force / mass_; break;
    case ForceMode::Acceleration: state_->pendingAcceleration += force; break;
    case ForceMode::Impulse: rb->applyCentralImpulse(Detail::ToBt(force)); break;
    case ForceMode::VelocityChange:
      rb->setLinearVelocity(rb->getLinearVelocity() + Detail::ToBt(force) * rb->getLinearFactor());
      break;
  }
  rb->activate(true);
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  btRigidBody* rb = Live(state_);
  if (!rb || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: rb->applyTorque(Detail::ToBt(torque)); break;
    case ForceMode::Acceleration: state_->pendingAngularAcceleration += torque; break;
    case ForceMode::Impulse: rb->applyTorqueImpulse(Detail::ToBt(torque)); break;
    case ForceMode::VelocityChange:
      rb->setAngularVelocity(rb->getAngularVelocity() +
                             Detail::ToBt(torque) * rb->getAngularFactor());
      break;
  }
  rb->activate(true);
}

void RigidBody::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "mass", mass_);
  Field(v, "drag", drag_);
  Field(v, "angularDrag", angularDrag_);
  Field(v, "useGravity", useGravity_);
  Field(v, "isKinematic", isKinematic_);
  Field(v, "interpolate", interpolate_);
  Field(v, "continuousCollision", continuousCollision_);
  Field(v, "constraints", constraints_);
  Field(v, "customCenterOfMass", customCenterOfMass_);
  Field(v, "centerOfMass", centerOfMass_);
}

}  // namespace Engine
