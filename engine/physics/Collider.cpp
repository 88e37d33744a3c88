/*
 * Ties a collider's place in the physics world to its being enabled. A non-null state_ means it is
 * in the world, and leads to the world that must remove or update it. The setters store their
 * value first and then mark the shape dirty; outside the world they only store.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace Engine {

Collider::Collider() = default;

Collider::~Collider() {
  // Covers a collider destroyed while still in the world.
  if (state_) state_->world->RemoveCollider(*this);
}

void Collider::OnEnable() {
  if (Detail::BulletWorld* world = PhysicsWorld::BackEndFor(*this)) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (state_) state_->world->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetLayer(int layer) {
  // Out-of-range layers are clamped here, so -3 becomes 0, whereas Reflect rejects them.
  layer_ = std::clamp(layer, 0, PhysicsLayers::kCount - 1);
  ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

RigidBody* Collider::attachedRigidBody() const {
  return state_ ? Detail::BulletWorld::OwnerOf(*this) : nullptr;
}

void Collider::ShapeChanged() {
  if (state_) state_->world->MarkDirty(*this);
}

void Collider::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "isTrigger", isTrigger_);
  Field(v, "layer", layer_);
  Field(v, "center", center_);
  if (layer_ < 0 || layer_ >= PhysicsLayers::kCount)
    v.Reject("layer", "must be a physics layer from 0 to " +
                          std::to_string(PhysicsLayers::kCount - 1) + ", not " +
                          std::to_string(layer_));
}

}  // namespace Engine
