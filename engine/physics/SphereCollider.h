#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

/// A sphere of `radius` (local units; the largest scale axis scales it) around `center`.
class SphereCollider final : public Collider {
  AIRTURN_OBJECT(SphereCollider, Collider)

 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  ShapeDesc Describe() const override;
  void Reflect(FieldVisitor& v) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace Engine
