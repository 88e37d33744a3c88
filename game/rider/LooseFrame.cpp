/*
 * When the ragdoll activates, swaps the main body's colliders, then gives it the mass and balance
 * of a bare frame.
 */
#include "game/rider/LooseFrame.h"

namespace Game {

void LooseFrame::Awake() {
  if (RagdollController* r = ragdoll.Get()) r->onActivate.Subscribe(*this, [this] { ComeApart(); });
}

void LooseFrame::ComeApart() {
  // Switching off comes first, so a collider listed in both leave and join ends up enabled.
  for (const auto& c : leave)
    if (c) c->SetEnabled(false);
  for (const auto& c : join)
    if (c) c->SetEnabled(true);
  if (Engine::RigidBody* b = body.Get()) {
    // The riding centre stood for bike and rider together.
    b->SetMass(bareMass);
    b->ResetCenterOfMass();
  }
}

void LooseFrame::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "ragdoll", ragdoll);
  Engine::Field(v, "body", body);
  Engine::Field(v, "bareMass", bareMass);
  Engine::Field(v, "leave", leave);
  Engine::Field(v, "join", join);
}

}  // namespace Game
