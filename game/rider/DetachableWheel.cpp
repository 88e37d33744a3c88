/*
 * Hands a riding wheel over to a free rigid body when the bike's ragdoll activates. Detach works
 * at most once and in a fixed order: colliders off, loose object on, spin and looks taken over,
 * velocities set last. Without a loose body it changes nothing and leaves detached false.
 */
#include "game/rider/DetachableWheel.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/rider/Wheel.h"

namespace Game {

void DetachableWheel::Awake() {
  if (RagdollController* r = ragdoll.Get()) r->onActivate.Subscribe(*this, [this] { Detach(); });
}

void DetachableWheel::Detach() {
  Engine::RigidBody* free = loose.Get();
  if (detached || !free) return;
  detached = true;
  Engine::SceneObject& self = sceneObject();
  // Both wheels' colliders in one place for even one step would throw them apart.
  for (std::size_t i = 0; i < self.componentCount(); ++i)
    if (auto* c = Engine::ObjectCast<Engine::Collider>(&self.component(i))) c->SetEnabled(false);
  free->sceneObject().SetActive(true);
  float spin = 0;
  if (Wheel* riding = GetComponent<Wheel>()) {
    spin = riding->WheelSpeed();
    riding->SetEnabled(false);
    // The looks keep the pose the riding wheel's spin gave them.
    if (Engine::SceneObject* looks = riding->visual.Get())
      looks->SetParent(free->sceneObject(), true);
  }

  glm::vec3 velocity{0.0f}, turning{0.0f};
  // Without a bike body, burst and wobble follow this object's own axes and no motion is
  // inherited.
  glm::quat axes = transform().rotation();
  if (const Engine::RigidBody* b = bike.Get()) {
    axes = b->rotation();
    turning = b->angularVelocity();
    const glm::vec3 centre = b->position() + axes * b->centerOfMass();
    // A point on a turning body moves with the centre's velocity plus the turn crossed with its
    // arm. At 2 rad/s about +X, a wheel 0.5 m ahead along +Z gains 1 m/s downward.
    velocity = b->velocity() + glm::cross(turning, transform().position() - centre);
  }
  free->SetVelocity(velocity + axes * burst);
  free->SetAngularVelocity(turning + axes * (glm::vec3(spin, 0, 0) + wobble));
}

void DetachableWheel::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "ragdoll", ragdoll);
  Engine::Field(v, "bike", bike);
  Engine::Field(v, "loose", loose);
  Engine::Field(v, "burst", burst);
  Engine::Field(v, "wobble", wobble);
}

}  // namespace Game
