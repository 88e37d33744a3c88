/*
 * Answers Bullet's questions about which objects and shapes may meet, using the tags that their
 * user pointers lead to. An object's tag holds the union of its colliders' layers, so the object
 * tests can only rule a pair out early, and the tests on single shapes settle the rest. The sweep
 * collector puts its own exclusions in front of the layer filter, while the overlap collector goes
 * by the query's mask and trigger flag.
 */
#include "engine/physics/bullet/WorldFilters.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"

namespace Engine::Detail {
namespace {

bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ta = static_cast<const ShapeTag*>(a->getUserPointer());
  const auto* tb = static_cast<const ShapeTag*>(b->getUserPointer());
  // A child without a tag is let through, since there is no layer to refuse it by.
  return !ta || !tb || PhysicsLayers::Collides(ta->layer, tb->layer);
}

}  // namespace

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* pa, btBroadphaseProxy* pb) const {
  const ObjectTag* a = TagOf(static_cast<const btCollisionObject*>(pa->m_clientObject));
  const ObjectTag* b = TagOf(static_cast<const btCollisionObject*>(pb->m_clientObject));
  if (!a || !b) return false;
  if (!(a->layers & b->touches) || !(b->layers & a->touches)) return false;
  if (a->trigger && b->trigger) return false;
  const bool bodyA = static_cast<bool>(a->body), bodyB = static_cast<bool>(b->body);
  if (!bodyA && !bodyB) return false;
  return !(bodyA && a->body == b->body);
}

void InstallChildFilter() {
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

void RemoveChildFilter() {
  gCompoundChildShapePairCallback = nullptr;
  gCompoundCompoundChildShapePairCallback = nullptr;
}

bool SweepCollector::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (other == &mover_ || !other->hasContactResponse()) return false;
  // Bodies a joint keeps apart overlap where they meet: a sweep would stop on them at once.
  if (!mover_.checkCollideWith(other)) return false;
  return filter_.needBroadphaseCollision(
      const_cast<btBroadphaseProxy*>(mover_.getBroadphaseHandle()), proxy);
}

// For layer 3 the mask is shifted right by three and its lowest bit tested, so mask 8 accepts the
// collider and mask 4 does not.
bool OverlapCollector::Accepts(const ShapeTag& s) const {
  return (mask_ >> s.layer & 1u) != 0 && (hitTriggers_ || !s.trigger);
}

bool OverlapCollector::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const ObjectTag* t = TagOf(o);
  if (o == &probe_ || !t || (t->layers & mask_) == 0) return false;
  if (t->trigger && !hitTriggers_) return false;
  return out_ || !hit_;  // a yes-or-no question stops at the first hit
}

btScalar OverlapCollector::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0,
                                           int, int index0, const btCollisionObjectWrapper* w1, int,
                                           int index1) {
  if (cp.getDistance() > 0) return 0;
  // The probe may arrive as either wrapper, so its side is found first and the index of the other
  // side picks the collider.
  const bool probeFirst = w0->getCollisionObject() == &probe_;
  const ObjectTag* t = TagOf((probeFirst ? w1 : w0)->getCollisionObject());
  const ShapeTag* s = t ? t->At(probeFirst ? index1 : index0) : nullptr;
  // The test is repeated for the single collider because needsCollision saw the whole object: a
  // compound can pass on one child's layer while the probe touches another child.
  if (!s || !Accepts(*s)) return 0;
  hit_ = true;
  if (out_) {
    Collider* c = s->collider.Get();
    // One collider can report several contact points, so it is listed once.
    if (c && std::find(out_->begin(), out_->end(), c) == out_->end()) out_->push_back(c);
  }
  return 0;
}

}  // namespace Engine::Detail
