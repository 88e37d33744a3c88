#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneIndex.h"
#include "engine/core/SceneObject.h"

namespace Engine {

/// The live scene: it owns its root scene objects and the objects waiting for their end-of-frame
/// destruction. Exactly one scene is current; creating a scene makes it current until it is gone.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The current scene (there must be one).
  static Scene& Current();
  static bool Exists();

  std::size_t rootCount() const { return roots_.size(); }
  SceneObject& root(std::size_t i) const { return *roots_[i]; }

  /// The first T of the scene's active objects, depth first through the roots in order.
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    for (const auto& r : roots_)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every T of the scene's active objects, in the order `FindFirst` meets them (enabled or
  /// not). Gathered on the first call after the structure or an activation changed, so that a
  /// per-frame look-up costs a list instead of a walk of the scene.
  template <class T>
  const std::vector<Ref<T>>& Active() const {
    Detail::SceneIndex<T>& index = IndexOf<T>();
    if (index.version != SceneObject::StructureVersion()) index.Gather(roots_);
    return index.list;
  }

  /// Destroys every object queued by `Destroy` (the last step of a frame).
  void FlushDestroyed();
  /// Queues an object for destruction at the end of the frame.
  void QueueDestroy(Object& object);

 private:
  friend class SceneObject;

  template <class T>
  Detail::SceneIndex<T>& IndexOf() const {
    for (const auto& i : indexes_)
      // By address: a twin type_info (a shared library's) only costs a second index.
      if (&i->type() == &typeid(T)) return static_cast<Detail::SceneIndex<T>&>(*i);
    return static_cast<Detail::SceneIndex<T>&>(
        *indexes_.emplace_back(std::make_unique<Detail::SceneIndex<T>>()));
  }

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<HandleBase> pendingDestroy_;
  mutable std::vector<std::unique_ptr<Detail::SceneIndexBase>> indexes_;  // by type, for Active
  Scene* previous_ = nullptr;
};

/// Destroys a scene object (with its subtree) or a component at the end of the frame. The
/// disable and destroy hooks run then; until then it lives on.
void Destroy(Object& object);
/// Destroys at once: OnDisable, OnDestroy, then the object is freed and every handle to it reads
/// none. Never call it on the object whose hook is running.
void DestroyImmediate(Object& object);

}  // namespace Engine
