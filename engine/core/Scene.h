#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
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
  static bool Exists() { return current_ != nullptr; }

  std::size_t rootCount() const { return roots_.size(); }
  SceneObject& root(std::size_t i) const { return *roots_[i]; }

  /// The first T of the scene's active objects, depth first through the roots in order.
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    for (const auto& r : roots_)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  /// Destroys every object queued by `Destroy` (the last step of a frame).
  void FlushDestroyed();
  /// Queues an object for destruction at the end of the frame.
  void QueueDestroy(Object& object);

 private:
  friend class SceneObject;

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<HandleBase> pendingDestroy_;
  Scene* previous_ = nullptr;
  static inline Scene* current_ = nullptr;
};

/// Destroys a scene object (with its subtree) or a component at the end of the frame. The
/// disable and destroy hooks run then; until then it lives on.
void Destroy(Object& object);
/// Destroys at once: OnDisable, OnDestroy, then the object is freed and every handle to it reads
/// none. Never call it on the object whose hook is running.
void DestroyImmediate(Object& object);

}  // namespace Engine
