#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/bullet/ContactTracker.h"
#include "engine/physics/bullet/States.h"

namespace Engine {
class Collider;
class Joint;
class RigidBody;
}  // namespace Engine

namespace Engine::Detail {

class LayerFilter;
struct JointState;

/// The Bullet side of a physics world: it keeps every body and collider of the scene in a
/// Bullet dynamics world. Structural changes (a body or collider joining, leaving, changing
/// shape) mark things dirty; `Flush` applies them before every step and every query, so nothing
/// stale is ever seen. Bullet state dies with the component that owns it.
///
/// Costs follow what changes, not what exists: the world watches the transforms of its bodies and
/// colliders and syncs only those that moved; a flush touches only what is dirty, and a body is
/// rebuilt from its own member list. Bullet updates the bounds of active objects only; a moved
/// static collider updates its own.
class BulletWorld final : public Transform::Observer {
 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  /// Joints act from the first flush that finds both their bodies in the world.
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  /// The body's shape, mass properties or kinematic state must be rebuilt.
  void MarkDirty(RigidBody& body);
  /// The collider's shape or owner must be rebuilt.
  void MarkDirty(Collider& collider);
  /// Applies the settings that need no rebuild: gravity, axis factors, continuous detection.
  void ApplySettings(RigidBody& body);

  /// Applies every pending structural change.
  void Flush();
  /// Pushes transforms moved outside physics to the world (kinematic bodies follow theirs).
  void SyncTransforms();
  void TransformMoved(Transform& moved) override;
  /// One step: flush, sync, drag and accelerations, simulate, write poses back, dispatch contacts.
  void Step(float dt);
  /// Draws interpolating bodies at `alpha` (0..1) between their last two steps.
  void Interpolate(float alpha);
  /// Colliders overlapping a sphere (into `out` when given); true when there is one.
  bool QuerySphere(const glm::vec3& centre, float radius, uint32_t layerMask, bool hitTriggers,
                   std::vector<Collider*>* out);

  /// The nearest body in the world at or above the collider's object, or null.
  static RigidBody* OwnerOf(const Collider& collider);
  /// The world pose of a body's object as physics holds it.
  static Pose BodyPose(const BodyState& s);

  std::size_t bodyCount() const { return bodies_.size(); }
  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t jointCount() const { return joints_.size(); }
  std::size_t touchingCount() const { return contacts_.touchingCount(); }
  /// Why the world stopped a body whose state left the finite numbers; empty while none did.
  const std::string& fault() const { return fault_; }

 private:
  void PlaceCollider(Collider& c);
  void RebuildBody(RigidBody& b);
  void AddLone(Collider& c, ColliderState& s);
  void RemoveLone(ColliderState& s);
  void PreStep(float dt);
  // Bullet sweeps convex shapes only, and bodies here are compounds: fast ones are swept here.
  void SweepFastBodies();
  void WriteBack();
  void Halt(RigidBody& b, BodyState& s);
  void WriteTransform(RigidBody& b, BodyState& s, const Pose& pose);
  void SyncBody(RigidBody& b);
  void SyncLone(Collider& c);
  void JoinMembers(Collider& c, RigidBody* owner);
  // Removes entry `index` by moving the last one into its place.
  template <class T>
  static void SwapRemove(std::vector<T*>& list, std::size_t index);
  void RefreshGravity();
  // The settings every new Bullet world gets.
  void Configure();
  // Replaces the Bullet objects of a world that has emptied (see Flush).
  void StartAfresh();
  // Joints (BulletWorldJoints.cpp): a body leaving or being rebuilt takes its constraints out;
  // the next flush puts them back from the frames kept in each joint.
  void DetachJoints(const RigidBody& body);
  void PlaceJoints();
  void PlaceJoint(Joint& joint);
  void RemoveConstraint(JointState& state);
  void CheckBrokenJoints();
  void RemoveAllJoints();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<LayerFilter> filter_;
  std::unique_ptr<btSphereShape> probeShape_;
  std::unique_ptr<btCollisionObject> probe_;
  ContactTracker contacts_;
  // Every body and collider in the world removes itself before it dies.
  std::vector<RigidBody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<Ref<Collider>> dirtyColliders_;
  std::vector<Ref<RigidBody>> dirtyBodies_;
  std::vector<Ref<Transform>> moved_;  // watched transforms moved since the last sync
  glm::vec3 gravity_{0.0f};
  bool dirty_ = false;
  std::vector<Ref<Joint>> joints_;
  bool jointsDirty_ = false;
  bool held_ = false;  // the world held objects at the last flush
  std::string fault_;
};

}  // namespace Engine::Detail
