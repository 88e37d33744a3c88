#pragma once
// Who may touch whom: the layer matrix, triggers and static colliders, for object pairs, for the
// children of compound bodies, and for sphere queries.
#include <vector>

#include "engine/physics/bullet/States.h"

namespace Engine {
class Collider;
}

namespace Engine::Detail {

inline const ObjectTag* TagOf(const btCollisionObject* o) {
  return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

/// Pairs objects only when their layers collide, at least one of them is (or follows) a body, they
/// are not both triggers and not parts of the same body.
class LayerFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

/// Lets two compound children touch only when their layers collide; installed while a world
/// lives (Bullet's hook for this is process-wide).
void InstallChildFilter();
void RemoveChildFilter();

/// Collects, or just detects, the colliders a probe shape overlaps.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const btCollisionObject& probe, uint32_t layerMask, bool hitTriggers,
                   std::vector<Collider*>* out)
      : probe_(probe), mask_(layerMask), hitTriggers_(hitTriggers), out_(out) {}

  bool hit() const { return hit_; }
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0,
                           int index0, const btCollisionObjectWrapper* w1, int part1,
                           int index1) override;

 private:
  bool Accepts(const ShapeTag& s) const;

  const btCollisionObject& probe_;
  uint32_t mask_;
  bool hitTriggers_;
  std::vector<Collider*>* out_;
  bool hit_ = false;
};

/// The first thing a moving body's sweep meets that would stop it (no triggers, not itself,
/// only what the layer filter pairs it with).
class SweepCollector final : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCollector(const btCollisionObject& mover, const btOverlapFilterCallback& filter,
                 const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), mover_(mover), filter_(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override;

 private:
  const btCollisionObject& mover_;
  const btOverlapFilterCallback& filter_;
};

}  // namespace Engine::Detail
