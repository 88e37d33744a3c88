/*
 * Stores a sphere's radius and describes the sphere to the physics back-end.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace Engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  ShapeChanged();
}

ShapeDesc SphereCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Sphere;
  d.center = center();
  // Reflect can set radius_ without SetRadius, so the sign is dropped here too.
  d.radius = std::fabs(radius_);
  return d;
}

void SphereCollider::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "radius", radius_);
  if (radius_ < 0) v.Reject("radius", "must not be negative");
}

}  // namespace Engine
