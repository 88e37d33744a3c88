/*
 * Keeps a box's full edge lengths and gives the physics back-end half of them: a size of 2 becomes
 * a half extent of 1.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace Engine {

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

ShapeDesc BoxCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Box;
  d.center = center();
  d.halfExtents = glm::abs(size_) * 0.5f;
  return d;
}

void BoxCollider::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "size", size_);
  // SetSize drops a minus sign, but a negative size met here is rejected.
  if (size_.x < 0 || size_.y < 0 || size_.z < 0) v.Reject("size", "must not be negative");
}

}  // namespace Engine
