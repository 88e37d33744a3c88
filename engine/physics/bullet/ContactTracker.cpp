/*
 * Turns Bullet's contact manifolds into one begin event per pair of colliders and tells both
 * sides. Harvest compares the pairs it finds with those kept from the previous step and queues the
 * new ones; Dispatch then delivers them, so hooks do not run while the manifolds are being walked.
 * Harvest has to follow the step's last pose change, since it measures gaps from the bodies'
 * current transforms.
 */
#include "engine/physics/bullet/ContactTracker.h"

#include "engine/core/Collision.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/WorldFilters.h"

namespace Engine::Detail {
namespace {

// Order does not matter: ids 7 and 3 give 3 in the high half and 7 in the low half either way
// round.
uint64_t PairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a);
}

bool Involves(uint64_t key, uint32_t id) {
  return static_cast<uint32_t>(key >> 32) == id || static_cast<uint32_t>(key) == id;
}

// The narrow phase measured the point before the bodies moved; this is the gap the step left.
btScalar DistanceAfterStep(const btPersistentManifold& m, const btManifoldPoint& p) {
  const btVector3 a = m.getBody0()->getWorldTransform() * p.m_localPointA;
  const btVector3 b = m.getBody1()->getWorldTransform() * p.m_localPointB;
  // Signed along the normal, which points from body 1 to body 0: negative means overlap.
  return (a - b).dot(p.m_normalWorldOnB);
}

}  // namespace

void ContactTracker::Harvest(btDispatcher& dispatcher) {
  next_.Clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const ObjectTag* t0 = TagOf(m->getBody0());
    const ObjectTag* t1 = TagOf(m->getBody1());
    if (!t0 || !t1) continue;
    // Bodies are compounds, so one manifold can hold points of several collider pairs.
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      const ShapeTag* s0 = t0->At(p.m_index0);
      const ShapeTag* s1 = t1->At(p.m_index1);
      if (!s0 || !s1) continue;
      const bool trigger = s0->trigger || s1->trigger;
      // Kinematic and static colliders only meet through triggers.
      if (!trigger && !t0->dynamic && !t1->dynamic) continue;
      const uint64_t key = PairKey(s0->colliderId, s1->colliderId);
      // A known pair stays touching while it has a contact point, whatever the gap, so jitter
      // around kBeginDistance does not begin it again.
      if (touching_.Contains(key)) {
        next_.Insert(key);
        continue;
      }
      if (DistanceAfterStep(*m, p) > kBeginDistance) continue;
      // Not touching before this step: a key already in `next_` began in this step.
      if (!next_.Insert(key)) continue;
      // The tag velocities were set before the solver ran, so this is the approach speed, not the
      // rebound.
      began_.push_back({s0->collider, s1->collider, trigger, ToGlm(p.getPositionWorldOnB()),
                        ToGlm(p.m_normalWorldOnB), t1->velocity - t0->velocity});
    }
  }
  touching_.Swap(next_);
}

void ContactTracker::Dispatch() {
  dispatching_.clear();
  dispatching_.swap(began_);
  for (const Began& e : dispatching_) {
    Deliver(e, true);
    Deliver(e, false);
  }
}

// If the collider comes back still touching, its pairs begin anew.
void ContactTracker::Forget(uint32_t colliderId) {
  touching_.EraseIf([colliderId](uint64_t k) { return Involves(k, colliderId); });
}

void ContactTracker::CollectReceivers(const Collider& self) {
  receivers_.clear();
  const auto add = [this](const SceneObject& o) {
    for (std::size_t i = 1; i < o.componentCount(); ++i) receivers_.emplace_back(&o.component(i));
  };
  add(self.sceneObject());
  if (const RigidBody* body = self.attachedRigidBody();
      body && &body->sceneObject() != &self.sceneObject())
    add(body->sceneObject());
}

void ContactTracker::Deliver(const Began& e, bool toA) {
  // Earlier hooks may have disabled or destroyed either party.
  Collider* self = (toA ? e.a : e.b).Get();
  Collider* other = (toA ? e.b : e.a).Get();
  if (!self || !other || !self->inWorld() || !other->inWorld()) return;
  CollectReceivers(*self);
  if (e.trigger) {
    // A hook may take the other collider out of the world, which ends the calls for the remaining
    // receivers.
    for (const Ref<Component>& r : receivers_)
      if (Component* c = r.Get(); c && other->inWorld()) c->OnTriggerEnter(*other);
    return;
  }
  const RigidBody* otherBody = other->attachedRigidBody();
  Collision hit;
  hit.other = otherBody ? Ref<SceneObject>(otherBody->sceneObject())
                        : Ref<SceneObject>(other->sceneObject());
  hit.collider = Ref<Collider>(*other);
  hit.point = e.point;
  hit.normal = toA ? e.normalToA : -e.normalToA;
  // With A moving at 5 towards a resting B, the stored value is -5: A receives -5 and B receives
  // 5.
  hit.relativeVelocity = toA ? e.velocityOfBRelativeToA : -e.velocityOfBRelativeToA;
  for (const Ref<Component>& r : receivers_)
    if (Component* c = r.Get()) c->OnCollisionEnter(hit);
}

}  // namespace Engine::Detail
