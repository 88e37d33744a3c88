#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {

/// What loading an asset gives: a handle to it, or the faults that kept it from loading.
template <class T>
struct [[nodiscard]] AssetResult {
  Ref<T> asset;       ///< none when the load failed
  std::string error;  ///< empty on success, else one line per fault: "file: /member: what"

  /// True when the asset loaded and is still loaded.
  explicit operator bool() const { return static_cast<bool>(asset); }
  T* operator->() const { return asset.Get(); }
  T& operator*() const { return *asset.Get(); }
};

/// What loading a scene file gives: its root objects, now in the current scene, or the faults.
struct [[nodiscard]] SceneLoadResult {
  std::vector<Ref<SceneObject>> roots;  ///< in file order
  std::string error;                    ///< empty on success

  explicit operator bool() const { return error.empty(); }
};

}  // namespace Engine
