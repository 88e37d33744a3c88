#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "toolkit/pooling/PooledObjectListener.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Toolkit::Pooling {

/// Keeps one instance of a template, taken through the pools, as the only child of its object:
/// spawned on creation and each time its own object comes out of a pool, given back when its
/// own object goes back. T is the component the template is named by.
template <class T>
class GenericPrefabSpawner : public Engine::Behaviour, public PooledObjectListener {
 public:
  /// How deep in the hierarchy a spawner may sit and still spawn.
  static constexpr std::size_t kMaxSpawnDepth = 64;

  Engine::Ref<T> prefab;    ///< authored: the template
  Engine::Ref<T> instance;  ///< the instance spawned last, or none

  void Awake() override { Spawn(); }

  /// Replaces whatever is below this object by a fresh instance at the local origin. Refused,
  /// with an error naming the object, when the instance would copy this spawner again without end.
  void Spawn() {
    T* source = prefab.Get();
    if (!source || !MaySpawn(source->sceneObject())) return;
    Clean();
    T& made = PoolsManager::InstantiatePrefab(*source, Engine::Ref(sceneObject()), glm::vec3(0.0f),
                                              glm::quat(0.0f, 0.0f, 0.0f, 0.0f), false);
    instance = made;
    Engine::Transform& t = made.transform();
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    made.sceneObject().SetActive(true);
    OnSpawned();
  }

  /// Releases the instance and every other child of this object.
  void Clean() {
    if (T* spawned = instance.Get(); spawned && spawned->sceneObject().parent() == &sceneObject()) {
      PoolsManager::ReleaseObject(spawned->sceneObject());
      instance.Reset();
    }
    // Taken first: a release moves a pooled child away.
    std::vector<Engine::Ref<Engine::SceneObject>> children;
    children.reserve(sceneObject().childCount());
    for (std::size_t i = 0; i < sceneObject().childCount(); ++i)
      children.emplace_back(&sceneObject().child(i));
    for (const auto& child : children)
      if (Engine::SceneObject* c = child.Get()) PoolsManager::ReleaseObject(*c);
  }

  /// Called after each spawn; does nothing unless overridden.
  virtual void OnSpawned() {}

  void OnRelease() override { Clean(); }
  void OnReset() override { Spawn(); }

  void Reflect(Engine::FieldVisitor& v) override {
    Engine::Behaviour::Reflect(v);
    Engine::Field(v, "prefab", prefab);
    if (const T* source = prefab.Get(); source && SpawnsItself(source->sceneObject()))
      v.Reject("prefab", kSpawnsItself);
  }

 protected:
  GenericPrefabSpawner() = default;

 private:
  static constexpr const char* kSpawnsItself =
      "is this spawner's own object or one of its parents: each instance would spawn another";

  // Whether `source` holds this spawner, so that its copy would spawn a copy in turn.
  bool SpawnsItself(const Engine::SceneObject& source) const {
    for (const Engine::SceneObject* o = &sceneObject(); o; o = o->parent())
      if (o == &source) return true;
    return false;
  }

  // A cycle through other objects (two spawners spawning each other) nests each instance below
  // the last: the depth gives it away.
  bool MaySpawn(const Engine::SceneObject& source) const {
    if (SpawnsItself(source)) {
      Engine::Log::Error("The spawner's prefab " + std::string(kSpawnsItself), this);
      return false;
    }
    std::size_t depth = 0;
    for (const Engine::SceneObject* o = &sceneObject(); o; o = o->parent()) ++depth;
    if (depth <= kMaxSpawnDepth) return true;
    Engine::Log::Error("The spawner is nested " + std::to_string(depth) +
                           " objects deep, over the limit of " + std::to_string(kMaxSpawnDepth) +
                           ": its prefab spawns itself through other spawners",
                       this);
    return false;
  }
};

}  // namespace Toolkit::Pooling
