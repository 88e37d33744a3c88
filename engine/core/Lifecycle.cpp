#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace Engine {
namespace {

// Where a walk by index goes on after a hook ran on the entry `visited` at `i`: a hook that
// destroys an earlier sibling shifts the rest down, and the walk must not skip one.
template <class T>
std::size_t NextIndex(const std::vector<std::unique_ptr<T>>& list, std::size_t i,
                      HandleBase visited) {
  if (i < list.size() && list[i]->Handle() == visited) return i + 1;
  for (std::size_t j = 0; j < list.size(); ++j)
    if (list[j]->Handle() == visited) return j + 1;
  return std::min(i, list.size());  // gone itself: what followed it has moved down to `i`
}

bool ShouldBeActive(const SceneObject& o) {
  const SceneObject* p = o.parent();
  return o.inScene() && o.activeSelf() && (!p || p->activeInHierarchy());
}

}  // namespace

void Lifecycle::Enter(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Awake may have deactivated the object or disabled the component.
  if (c.enabled_ && !c.onEnableCalled_ && c.sceneObject().activeInHierarchy()) {
    c.onEnableCalled_ = true;
    c.OnEnable();
  }
}

void Lifecycle::Leave(Component& c) {
  if (c.onEnableCalled_) {
    c.onEnableCalled_ = false;
    c.OnDisable();
  }
}

void Lifecycle::Refresh(SceneObject& o) {
  const bool now = ShouldBeActive(o);
  if (now == o.activeInHierarchy_) return;
  o.activeInHierarchy_ = now;
  ++SceneObject::structureVersion_;
  const Ref<SceneObject> self(o);
  // Hooks may add or remove components and children: walk by index and re-check liveness.
  for (std::size_t i = 0; self && i < o.components_.size();) {
    Component& c = *o.components_[i];
    const HandleBase visited = c.Handle();
    if (now) {
      Enter(c);
    } else {
      Leave(c);
      RoutineScheduler::StopAll(c);
    }
    if (self) i = NextIndex(o.components_, i, visited);
  }
  for (std::size_t i = 0; self && i < o.children_.size();) {
    const HandleBase visited = o.children_[i]->Handle();
    Refresh(*o.children_[i]);
    if (self) i = NextIndex(o.children_, i, visited);
  }
}

void Lifecycle::RefreshComponent(Component& c) {
  if (c.sceneObject().activeInHierarchy()) Enter(c);
}

void Lifecycle::TearDownComponent(Component& c) {
  Leave(c);
  RoutineScheduler::StopAll(c);
  if (c.awoken_) {
    c.awoken_ = false;
    c.OnDestroy();
  }
}

void Lifecycle::TearDown(SceneObject& o) {
  if (o.activeInHierarchy_) {
    o.activeSelf_ = false;
    Refresh(o);
  }
  for (std::size_t i = 0; i < o.components_.size();) {
    const HandleBase visited = o.components_[i]->Handle();
    TearDownComponent(*o.components_[i]);
    i = NextIndex(o.components_, i, visited);
  }
  for (std::size_t i = 0; i < o.children_.size();) {
    const HandleBase visited = o.children_[i]->Handle();
    TearDown(*o.children_[i]);
    i = NextIndex(o.children_, i, visited);
  }
}

}  // namespace Engine
