#pragma once
#include <memory>
#include <string>

#include "engine/core/Loop.h"

namespace Engine {

namespace Detail {
class BulletWorld;
}

/// The physics world of a loop: add one to the loop before the scene's bodies and colliders wake
/// (`loop.AddSystem(std::make_unique<PhysicsWorld>())`). Each fixed step it pushes moved
/// transforms to the world, steps it by `Time::fixedDeltaTime()`, writes the bodies' poses back,
/// then calls the contact hooks of the contacts that began during the step. Bodies that
/// interpolate are drawn between their last two steps. A body whose state leaves the finite
/// numbers is put back where it last was and stopped; the error is logged and the loop quits.
class PhysicsWorld final : public LoopSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The run's newest world still alive, or null.
  static PhysicsWorld* Current();

  void FixedStep(float dt) override;
  /// Draws interpolating bodies `alpha` of the way from their last step to the next.
  void AfterFixedSteps(float alpha) override;
  /// Runs one step by hand (tests, benchmarks): the same work as a loop's fixed step.
  void Step(float dt);

  /// Bodies and colliders currently in the world.
  std::size_t bodyCount() const;
  std::size_t colliderCount() const;
  /// Pairs of colliders touching after the last step.
  std::size_t touchingPairs() const;
  /// Why a step stopped a body that left the finite numbers; empty while none did.
  const std::string& fault() const;

  /// The back-end, for the physics components.
  Detail::BulletWorld& backEnd() { return *impl_; }
  /// The back-end of the current world for `joining` (a body or collider becoming active); null,
  /// with a warning, when the loop has no physics world.
  static Detail::BulletWorld* BackEndFor(const Object& joining);

 private:
  std::unique_ptr<Detail::BulletWorld> impl_;
  PhysicsWorld* previous_ = nullptr;
};

}  // namespace Engine
