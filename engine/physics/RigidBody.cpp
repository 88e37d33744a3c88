/*
 * Holds a body's authored settings and routes calls to the physics world while the body is in one.
 * OnEnable joins the current world and OnDisable leaves it. Setters store the value first, then
 * either mark the body for a rebuild (mass, centre, kinematic) or apply it to the existing body
 * (gravity, constraints, continuous collision). Pose and motion calls go through Detail::Live,
 * which carries out a pending rebuild before the body is used.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BodyMotion.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace Engine {
namespace {

constexpr float kMinMass = 1e-4f;

// An axis scaled to zero yields 0 instead of infinity or NaN.
glm::vec3 SafeDivide(const glm::vec3& v, const glm::vec3& by) {
  return {by.x != 0 ? v.x / by.x : 0.0f, by.y != 0 ? v.y / by.y : 0.0f,
          by.z != 0 ? v.z / by.z : 0.0f};
}

}  // namespace

// Defined here because unique_ptr needs the complete BodyState to destroy it, and the header only
// declares that type.
RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  if (state_) state_->world->RemoveBody(*this);
}

void RigidBody::OnEnable() {
  if (Detail::BulletWorld* world = PhysicsWorld::BackEndFor(*this)) world->AddBody(*this);
}

void RigidBody::OnDisable() {
  if (state_) state_->world->RemoveBody(*this);
}

void RigidBody::Rebuild() {
  if (state_) state_->world->MarkDirty(*this);
}

void RigidBody::SetMass(float kilograms) {
  // The floor keeps the division by mass in PushLinear finite: SetMass(0) stores 1e-4.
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
  // Masks the velocities stored for a body outside the world; a live body reads its velocities
  // from Bullet instead.
  velocity_ *= constraints.LinearFactor();
  angularVelocity_ *= constraints.AngularFactor();
  if (state_) state_->world->ApplySettings(*this);
}

glm::vec3 RigidBody::centerOfMass() const {
  // A custom centre returns without calling Live, so BuildCompound can ask for it in the middle of
  // a build without setting off a flush.
  if (customCenterOfMass_ || !Detail::Live(state_))
    return customCenterOfMass_ ? centerOfMass_ : glm::vec3(0.0f);
  // autoCenter includes the object's scale, so dividing gives local units: 1 m at scale 2 becomes
  // 0.5.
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
  return Detail::Live(state_) ? Detail::BulletWorld::BodyPose(*state_).position
                              : transform().position();
}

glm::quat RigidBody::rotation() const {
  return Detail::Live(state_) ? Detail::BulletWorld::BodyPose(*state_).rotation
                              : transform().rotation();
}

glm::vec3 RigidBody::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }

glm::vec3 RigidBody::velocity() const {
  return Detail::Live(state_) ? Detail::LinearVelocity(*state_) : velocity_;
}

void RigidBody::SetVelocity(const glm::vec3& v) {
  // Outside the world the value is kept for entry, even for a kinematic body; a live kinematic
  // body ignores it.
  if (!Detail::Live(state_))
    velocity_ = v * constraints_.LinearFactor();
  else if (!isKinematic_)
    Detail::SetLinearVelocity(*state_, v);
}

glm::vec3 RigidBody::angularVelocity() const {
  return Detail::Live(state_) ? Detail::AngularVelocity(*state_) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& w) {
  if (!Detail::Live(state_))
    angularVelocity_ = w * constraints_.AngularFactor();
  else if (!isKinematic_)
    Detail::SetAngularVelocity(*state_, w);
}

bool RigidBody::IsSleeping() const {
  return Detail::Live(state_) && !isKinematic_ && !Detail::IsAwake(*state_);
}

void RigidBody::WakeUp() {
  if (Detail::Live(state_)) Detail::WakeUp(*state_);
}

void RigidBody::Sleep() {
  if (Detail::Live(state_) && !isKinematic_) Detail::PutToSleep(*state_);
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
  // Outside the world the push is dropped, not stored for later.
  if (Detail::Live(state_) && !isKinematic_) Detail::PushLinear(*state_, force, mode, mass_);
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (Detail::Live(state_) && !isKinematic_) Detail::PushAngular(*state_, torque, mode);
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
  // Field bypasses the setters, so the ranges are checked afterwards and bad values are rejected
  // rather than clamped.
  if (mass_ < kMinMass) v.Reject("mass", "must be at least " + std::to_string(kMinMass) + " kg");
  if (drag_ < 0) v.Reject("drag", "must not be negative");
  if (angularDrag_ < 0) v.Reject("angularDrag", "must not be negative");
}

}  // namespace Engine
