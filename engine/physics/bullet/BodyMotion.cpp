/*
 * Reads and changes the motion of a body's Bullet object on behalf of RigidBody. Apart from Live,
 * these functions use rb unchecked, so Live must have returned true first. Changes to velocity and
 * pushes also wake the body, since a sleeping one would not move.
 */
#include "engine/physics/bullet/BodyMotion.h"

#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/States.h"

namespace Engine::Detail {

bool Live(const std::unique_ptr<BodyState>& state) {
  if (!state) return false;
  if (state->dirty) state->world->Flush();
  // Tested after the flush, because the rebuild may change rb.
  return state->rb != nullptr;
}

glm::vec3 LinearVelocity(const BodyState& s) { return ToGlm(s.rb->getLinearVelocity()); }

glm::vec3 AngularVelocity(const BodyState& s) { return ToGlm(s.rb->getAngularVelocity()); }

void SetLinearVelocity(BodyState& s, const glm::vec3& v) {
  // The factor works per axis: where it is 0, the velocity becomes 0.
  s.rb->setLinearVelocity(ToBt(v) * s.rb->getLinearFactor());
  s.rb->activate(true);
}

void SetAngularVelocity(BodyState& s, const glm::vec3& w) {
  s.rb->setAngularVelocity(ToBt(w) * s.rb->getAngularFactor());
  s.rb->activate(true);
}

bool IsAwake(const BodyState& s) { return s.rb->isActive(); }

void WakeUp(BodyState& s) { s.rb->activate(true); }

void PutToSleep(BodyState& s) {
  // Cleared so that the body does not resume its old motion on waking.
  s.rb->setLinearVelocity(btVector3(0, 0, 0));
  s.rb->setAngularVelocity(btVector3(0, 0, 0));
  s.rb->setActivationState(ISLAND_SLEEPING);
}

void PushLinear(BodyState& s, const glm::vec3& force, ForceMode mode, float mass) {
  btRigidBody& rb = *s.rb;
  switch (mode) {
    // A force of 10 on mass 2 adds 5; repeated pushes add up.
    case ForceMode::Force: s.pendingAcceleration += force / mass; break;
    case ForceMode::Acceleration: s.pendingAcceleration += force; break;
    // Bullet divides the impulse by the mass itself.
    case ForceMode::Impulse: rb.applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange:
      rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(force) * rb.getLinearFactor());
      break;
  }
  rb.activate(true);
}

void PushAngular(BodyState& s, const glm::vec3& torque, ForceMode mode) {
  btRigidBody& rb = *s.rb;
  switch (mode) {
    // Bullet applies the inverse inertia itself, so no mass is passed in.
    case ForceMode::Force: rb.applyTorque(ToBt(torque)); break;
    case ForceMode::Acceleration: s.pendingAngularAcceleration += torque; break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::VelocityChange:
      rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(torque) * rb.getAngularFactor());
      break;
  }
  rb.activate(true);
}

}  // namespace Engine::Detail
