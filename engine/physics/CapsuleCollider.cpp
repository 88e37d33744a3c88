/*
 * Describes a capsule to the physics back-end. Each setter stores its value before it calls
 * ShapeChanged, so that a collider in the world is marked for rebuilding with the new value.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

namespace Engine {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::fabs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleAxis axis) {
  direction_ = axis;
  ShapeChanged();
}

ShapeDesc CapsuleCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.center = center();
  d.radius = std::fabs(radius_);
  d.height = std::fabs(height_);
  // The enum's order gives the axis index: X is 0, Y is 1, Z is 2.
  d.axis = static_cast<int>(direction_);
  return d;
}

void CapsuleCollider::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "radius", radius_);
  Field(v, "height", height_);
  Field(v, "direction", direction_);
  if (radius_ < 0) v.Reject("radius", "must not be negative");
  if (height_ < 0) v.Reject("height", "must not be negative");
}

}  // namespace Engine
