#pragma once
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine::Detail {

/// One type's components on a scene's active objects, kept by the scene between structure
/// changes (see `Scene::Active`).
class SceneIndexBase {
 public:
  virtual ~SceneIndexBase() = default;
  virtual const std::type_info& type() const = 0;

  uint64_t version = ~uint64_t{0};  // the structure it was gathered from
};

template <class T>
class SceneIndex final : public SceneIndexBase {
 public:
  const std::type_info& type() const override { return typeid(T); }

  /// Gathers again, depth first in hierarchy order; keeps the storage.
  void Gather(const std::vector<std::unique_ptr<SceneObject>>& roots) {
    list.clear();
    for (const auto& r : roots) Collect(*r);
    version = SceneObject::StructureVersion();
  }

  std::vector<Ref<T>> list;

 private:
  void Collect(const SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i)
      if (T* t = ObjectCast<T>(&o.component(i))) list.emplace_back(t);
    for (std::size_t i = 0; i < o.childCount(); ++i) Collect(o.child(i));
  }
};

}  // namespace Engine::Detail
