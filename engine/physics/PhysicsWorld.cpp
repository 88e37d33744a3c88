#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace Engine {
namespace {

// The loop runs a step while its accumulator holds one, with this tolerance.
constexpr double kStepTolerance = 1e-7;

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Detail::BulletWorld>()), previous_(current_) {
  current_ = this;
}

PhysicsWorld::~PhysicsWorld() {
  impl_.reset();
  if (current_ == this) current_ = previous_;
}

void PhysicsWorld::PollEvents() {
  if (!timeAligned_) {
    // Joined a running loop: count its time so far as simulated.
    simulatedTime_ = Time::time() - Time::deltaTime();
    timeAligned_ = true;
  }
  InterpolateIfLastStep();
}

void PhysicsWorld::FixedStep(float dt) {
  Step(dt);
  simulatedTime_ += dt;
  InterpolateIfLastStep();
}

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }

void PhysicsWorld::InterpolateIfLastStep() {
  // What the loop's accumulator holds is the game time not yet simulated.
  const double step = Time::fixedDeltaTime();
  const double pending = Time::time() - simulatedTime_;
  if (step <= 0 || pending + kStepTolerance >= step) return;
  impl_->Interpolate(static_cast<float>(std::clamp(pending / step, 0.0, 1.0)));
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodyCount(); }
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliderCount(); }
std::size_t PhysicsWorld::touchingPairs() const { return impl_->touchingCount(); }

}  // namespace Engine
