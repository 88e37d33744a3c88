#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace Engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Detail::BulletWorld>()), previous_(current_) {
  current_ = this;
}

PhysicsWorld::~PhysicsWorld() {
  impl_.reset();
  if (current_ == this) current_ = previous_;
}

void PhysicsWorld::FixedStep(float dt) {
  Step(dt);
  if (!impl_->fault().empty())
    if (Loop* loop = Loop::Current(); loop && !loop->quitting()) loop->Quit();
}

void PhysicsWorld::AfterFixedSteps(float alpha) { impl_->Interpolate(alpha); }

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }

Detail::BulletWorld* PhysicsWorld::BackEndFor(const Object& joining) {
  if (current_) return current_->impl_.get();
  Log::Warning(std::string(joining.GetType().name) +
                   ": there is no physics world; add a PhysicsWorld to the loop",
               &joining);
  return nullptr;
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodyCount(); }
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliderCount(); }
std::size_t PhysicsWorld::touchingPairs() const { return impl_->touchingCount(); }
const std::string& PhysicsWorld::fault() const { return impl_->fault(); }

}  // namespace Engine
