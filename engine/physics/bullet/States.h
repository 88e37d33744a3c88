#pragma once
// What the back-end keeps for each body and collider in the world.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/bullet/Convert.h"

namespace Engine {
class Collider;
class RigidBody;
}  // namespace Engine

namespace Engine::Detail {

/// What one collider's shape stands for (a Bullet shape's user pointer).
struct ShapeTag {
  Ref<Collider> collider;
  uint32_t colliderId = 0;
  int layer = 0;
  bool trigger = false;
};

/// What a Bullet collision object stands for (its user pointer): a body with its compound of
/// colliders, or one collider standing alone (static, or a trigger, which follows its body).
struct ObjectTag {
  Ref<RigidBody> body;               ///< the body it is or follows; none for a static collider
  const ShapeTag* single = nullptr;  ///< a lone collider
  const std::vector<ShapeTag>* parts = nullptr;  ///< a body's compound children, in order
  uint32_t layers = 0;                           ///< union of its colliders' layer bits
  uint32_t touches = 0;                          ///< union of the layers they collide with
  bool trigger = false;
  bool dynamic = false;      ///< a non-kinematic body
  glm::vec3 velocity{0.0f};  ///< its body's velocity when the step began

  /// The collider behind a contact or query hit on child `index`; null when unknown.
  const ShapeTag* At(int index) const {
    if (single) return single;
    // A body of one collider may use its shape directly, which reports no child index.
    if (parts && parts->size() == 1) return &parts->front();
    if (parts && index >= 0 && static_cast<std::size_t>(index) < parts->size())
      return &(*parts)[index];
    return nullptr;
  }
};

/// A Bullet shape with the mesh data it reads from (destroyed after the shape).
struct OwnedShape {
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> shape;
  float volume = 0;  ///< in world units, for mass distribution
};

class BulletWorld;

struct BodyState {
  BulletWorld* world = nullptr;
  std::size_t index = 0;           ///< in the world's body list
  std::vector<Collider*> members;  ///< the colliders it owns or that follow it
  /// Null when the body's one collider sits at its centre and its shape is used directly.
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = nullptr;  ///< what the Bullet body collides with
  std::unique_ptr<btRigidBody> rb;
  std::vector<std::unique_ptr<OwnedShape>> shapes;
  std::vector<ShapeTag> parts;
  ObjectTag tag;
  glm::vec3 comOffset{0.0f};     ///< centre of mass from the object's origin, rotated with it
  glm::vec3 autoCenter{0.0f};    ///< the colliders' centre of mass, local
  Pose written;                  ///< the pose physics last gave the transform
  Pose previousStep, lastStep;   ///< for interpolation
  btVector3 stepStart{0, 0, 0};  ///< centre of mass when the step began, for sweeping
  float sweepThreshold = 0;      ///< motion per step above which the body is swept; 0: never
  float sweepRadius = 0;
  glm::vec3 pendingAcceleration{0.0f};
  glm::vec3 pendingAngularAcceleration{0.0f};
  bool dirty = false;  ///< listed for a rebuild
};

struct ColliderState {
  BulletWorld* world = nullptr;
  std::size_t index = 0;          ///< in the world's collider list
  RigidBody* memberOf = nullptr;  ///< the body whose member list holds it
  ShapeTag shapeTag;
  ObjectTag tag;
  std::unique_ptr<OwnedShape> shape;          ///< alone only
  std::unique_ptr<btCollisionObject> object;  ///< alone only
  Ref<RigidBody> owner;                       ///< the body it belongs to or follows
  Pose synced;                                ///< the pose the lone object has
  bool dirty = false;                         ///< listed for placing
};

}  // namespace Engine::Detail
