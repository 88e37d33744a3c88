/*
 * Keeps a rig's physics switched off until it is told to fall. Awake gathers the bodies and
 * colliders once and makes them inert; Activate later walks those same lists, so parts added in
 * between are not released.
 */
#include "game/rider/RagdollController.h"

namespace Game {

void RagdollController::Awake() {
  bodies.clear();
  colliders.clear();
  Collect(sceneObject());
  for (const auto& b : bodies) {
    b->SetKinematic(true);
    b->SetInterpolate(false);
  }
  for (const auto& c : colliders) c->SetEnabled(false);
}

// Walks depth first; an inactive child is skipped together with its whole subtree.
void RagdollController::Collect(const Engine::SceneObject& o) {
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    Engine::Component& c = o.component(i);
    if (auto* body = dynamic_cast<Engine::RigidBody*>(&c)) bodies.emplace_back(*body);
    if (auto* collider = dynamic_cast<Engine::Collider*>(&c)) colliders.emplace_back(*collider);
  }
  // Children are not yet marked active while this object wakes: their own flags decide.
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (o.child(i).activeSelf()) Collect(o.child(i));
}

void RagdollController::Activate(const glm::vec3& velocity) {
  for (const auto& c : colliders)
    if (c) c->SetEnabled(true);
  // Each body gets the same velocity, so the rig first moves on as one piece. References that are
  // empty by now are passed over.
  for (const auto& b : bodies) {
    if (!b) continue;
    b->SetKinematic(false);
    b->SetVelocity(velocity);
    b->SetInterpolate(true);
    b->SetContinuousCollision(true);
  }
  if (Engine::AnimationController* a = anim.Get()) a->SetEnabled(false);
  onActivate();
}

void RagdollController::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "anim", anim);
  Engine::Field(v, "camTarget", camTarget);
}

}  // namespace Game
