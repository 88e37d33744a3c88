#pragma once
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/physics/ShapeDesc.h"

namespace Engine {

class RigidBody;

namespace Detail {
struct ColliderState;
class BulletWorld;
}  // namespace Detail

/// A shape that takes part in physics. On an object with a `RigidBody`, or below one, it is part
/// of that body; otherwise it is static. A trigger reports contacts (`OnTriggerEnter`) but
/// stops nothing. It is in the world while it is enabled on an active object.
class Collider : public Behaviour {
  AIRTURN_OBJECT(Collider, Behaviour)

 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  /// Physics layer 0..31 (see PhysicsLayers).
  int layer() const { return layer_; }
  void SetLayer(int layer);
  /// Offset of the shape from the object's origin, in local units.
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);

  /// The body this collider belongs to; null for a static collider or outside the world.
  RigidBody* attachedRigidBody() const;
  bool inWorld() const { return state_ != nullptr; }

  /// The shape in local units, for the physics back-end.
  virtual ShapeDesc Describe() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(FieldVisitor& v) override;

 protected:
  Collider();
  /// Rebuilds the shape in the world after a dimension changed.
  void ShapeChanged();

 private:
  friend class Detail::BulletWorld;

  bool isTrigger_ = false;
  int32_t layer_ = 0;
  glm::vec3 center_{0.0f};
  std::unique_ptr<Detail::ColliderState> state_;
};

}  // namespace Engine
