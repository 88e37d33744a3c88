#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace Engine {

/// Creates a copy of `source` (a template's contents or a live object) under `parent` (none: a
/// root of the scene), keeping the source's local pose. The copy gets the source's authored field
/// values; handles that point inside the source tree are remapped to the matching objects of the
/// copy, handles pointing outside keep their target, run-time fields start from their defaults.
/// Awake and OnEnable run on the copy if it is created active.
SceneObject& Instantiate(const SceneObject& source, Ref<SceneObject> parent = {});
SceneObject& Instantiate(const Template& source, Ref<SceneObject> parent = {});
/// Same, placed at a world position and rotation.
SceneObject& Instantiate(const SceneObject& source, const glm::vec3& position,
                         const glm::quat& rotation, Ref<SceneObject> parent = {});

/// Copies `component`'s whole scene object and returns the matching component of the copy.
template <class T>
requires std::derived_from<T, Component> T& Instantiate(const T& component,
                                                        Ref<SceneObject> parent = {}) {
  const SceneObject& src = component.sceneObject();
  std::size_t index = 0;
  while (&src.component(index) != &component) ++index;
  return static_cast<T&>(Instantiate(src, parent).component(index));
}

}  // namespace Engine
