#pragma once
#include "engine/physics/Collider.h"
#include "engine/reflect/Enum.h"

namespace Engine {

/// The local axis a capsule lies along.
enum class CapsuleAxis { X, Y, Z };
AIRTURN_ENUM(CapsuleAxis, X, Y, Z)

/// A capsule of `radius` and end-to-end `height` (caps included) along `direction`.
class CapsuleCollider final : public Collider {
  AIRTURN_OBJECT(CapsuleCollider, Collider)

 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  CapsuleAxis direction() const { return direction_; }
  void SetDirection(CapsuleAxis axis);

  ShapeDesc Describe() const override;
  void Reflect(FieldVisitor& v) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleAxis direction_ = CapsuleAxis::Y;
};

}  // namespace Engine
