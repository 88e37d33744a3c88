#pragma once
#include "engine/core/Transform.h"
#include "toolkit/pooling/GenericPrefabSpawner.h"

namespace Toolkit::Pooling {

/// Spawns any template, named by its root's transform.
class PrefabSpawner final : public GenericPrefabSpawner<Engine::Transform> {
  AIRTURN_OBJECT(PrefabSpawner, GenericPrefabSpawner<Engine::Transform>)

 public:
  /// `RecursiveSpawn(root)` from this spawner's object.
  void RecursiveSpawn();
  /// Spawns `root`'s spawner if it has one, then runs this on the object of every active spawner
  /// below it. An authoring aid: it re-spawns nested spawners once per spawner above them.
  static void RecursiveSpawn(Engine::SceneObject& root);

  static void DeclareMethods(Engine::MethodList& m);
};

}  // namespace Toolkit::Pooling
