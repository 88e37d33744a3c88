#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

/// A box of `size` (full edge lengths, local units) around `center`.
class BoxCollider final : public Collider {
  AIRTURN_OBJECT(BoxCollider, Collider)

 public:
  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size);

  ShapeDesc Describe() const override;
  void Reflect(FieldVisitor& v) override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace Engine
