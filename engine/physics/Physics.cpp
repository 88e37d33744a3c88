/*
 * Answers sphere queries against the current physics world and changes the run's shared settings.
 * Both public queries go through one helper, which finds the world, pushes moved transforms if the
 * settings ask for it, then queries the back-end. Without a current world, queries find nothing
 * and syncing does nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace Engine {
namespace {

// An explicit Ignore or Collide overrides the run's setting; only UseGlobal reads it.
bool HitTriggers(QueryTriggers q) {
  return q == QueryTriggers::UseGlobal ? Physics::queriesHitTriggers()
                                       : q == QueryTriggers::Collide;
}

bool Query(const glm::vec3& centre, float radius, uint32_t mask, QueryTriggers q,
           std::vector<Collider*>* out) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return false;
  Detail::BulletWorld& w = world->backEnd();
  // Has to come before the query, so that the query sees the moved transforms.
  if (Physics::autoSyncTransforms()) w.SyncTransforms();
  return w.QuerySphere(centre, radius, mask, HitTriggers(q), out);
}

}  // namespace

void Physics::SetQueriesHitTriggers(bool hit) { Settings().queriesHitTriggers = hit; }

void Physics::SetAutoSyncTransforms(bool sync) { Settings().autoSyncTransforms = sync; }

void Physics::SetGravity(const glm::vec3& gravity) { Settings().gravity = gravity; }

void Physics::ResetSettings() { Settings() = {}; }

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->backEnd().SyncTransforms();
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& centre, float radius,
                                              uint32_t layerMask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  Query(centre, radius, layerMask, triggers, &out);
  return out;
}

bool Physics::CheckSphere(const glm::vec3& centre, float radius, uint32_t layerMask,
                          QueryTriggers triggers) {
  return Query(centre, radius, layerMask, triggers, nullptr);
}

}  // namespace Engine
