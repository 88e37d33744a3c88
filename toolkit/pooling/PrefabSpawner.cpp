/*
 * Re-spawns nested spawners from the top down. Each level spawns first and searches afterwards, so
 * the search meets the fresh instances rather than those just released.
 */
#include "toolkit/pooling/PrefabSpawner.h"

#include <vector>

namespace Toolkit::Pooling {

void PrefabSpawner::RecursiveSpawn() { RecursiveSpawn(sceneObject()); }

void PrefabSpawner::RecursiveSpawn(Engine::SceneObject& root) {
  if (auto* own = root.GetComponent<PrefabSpawner>()) own->Spawn();
  std::vector<PrefabSpawner*> found;
  root.GetComponentsInChildren(found);
  // Spawning releases and creates objects: hold handles, not pointers, across it.
  const std::vector<Engine::Ref<PrefabSpawner>> below(found.begin(), found.end());
  const Engine::Ref<Engine::SceneObject> self(root);
  for (const auto& ref : below) {
    PrefabSpawner* spawner = ref.Get();
    // Skips the root's own spawner, which would otherwise recurse on the same object forever, and
    // spawners destroyed by an earlier turn.
    if (spawner && &spawner->sceneObject() != self.Get()) RecursiveSpawn(spawner->sceneObject());
  }
}

void PrefabSpawner::DeclareMethods(Engine::MethodList& m) {
  m.Add("Spawn", &PrefabSpawner::Spawn);
  m.Add("Clean", &PrefabSpawner::Clean);
  // The cast selects the overload without parameters.
  m.Add("RecursiveSpawn", static_cast<void (PrefabSpawner::*)()>(&PrefabSpawner::RecursiveSpawn));
}

}  // namespace Toolkit::Pooling
