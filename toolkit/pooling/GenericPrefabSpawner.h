#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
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
  Engine::Ref<T> prefab;    ///< authored: the template
  Engine::Ref<T> instance;  ///< the instance spawned last, or none

  void Awake() override { Spawn(); }

  /// Replaces whatever is below this object by a fresh instance at the local origin.
  void Spawn() {
    T* source = prefab.Get();
    if (!source) return;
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
  }

 protected:
  GenericPrefabSpawner() = default;
};

}  // namespace Toolkit::Pooling
