/*
 * Forwards the loop's fixed steps, drawing and counts to a Bullet back-end that each world owns.
 * Worlds of one run form a chain through a slot in the run context, and joining components get the
 * back-end of the newest.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace Engine {
namespace {

// The run's newest world; an older one is current again when the newer goes.
struct CurrentWorld {
  PhysicsWorld* world = nullptr;
};

PhysicsWorld*& Newest() { return RunContext::Current().Get<CurrentWorld>().world; }

}  // namespace

// `previous_` has to read the slot before the body overwrites it.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Detail::BulletWorld>()), previous_(Newest()) {
  Newest() = this;
}

PhysicsWorld::~PhysicsWorld() {
  // The back-end detaches the remaining components while this world is still the current one.
  impl_.reset();
  if (Newest() == this) Newest() = previous_;
}

PhysicsWorld* PhysicsWorld::Current() { return Newest(); }

void PhysicsWorld::FixedStep(float dt) {
  Step(dt);
  // The fault stays set once recorded, so later steps get here too; `quitting()` keeps them from
  // asking again. A manual `Step` leaves the loop running.
  if (!impl_->fault().empty())
    if (Loop* loop = Loop::Current(); loop && !loop->quitting()) loop->Quit();
}

// With alpha 0.25, a body that stepped from x = 2 to x = 4 is drawn at 2.5.
void PhysicsWorld::AfterFixedSteps(float alpha) { impl_->Interpolate(alpha); }

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }

Detail::BulletWorld* PhysicsWorld::BackEndFor(const Object& joining) {
  if (PhysicsWorld* world = Newest()) return world->impl_.get();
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
