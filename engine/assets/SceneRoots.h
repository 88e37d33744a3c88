#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {

/// What loading a scene file gives: its root objects, now in the current scene, in file order.
using SceneRoots = std::vector<Ref<SceneObject>>;

}  // namespace Engine
