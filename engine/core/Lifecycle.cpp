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
  if (now != o.activeInHierarchy_) {
    ++SceneObject::structureVersion_;
    if (!now) return Deactivate(o);
    MarkActive(o);
  }
  // Also when the object itself did not change: a hook may move an object that was marked but
  // not yet entered out of the walk that marked it.
  if (o.enterPending_) EnterMarked(o);
}

void Lifecycle::MarkActive(SceneObject& o) {
  o.activeInHierarchy_ = true;
  o.enterPending_ = true;
  for (auto& child : o.children_)
    if (ShouldBeActive(*child)) MarkActive(*child);
}

void Lifecycle::EnterMarked(SceneObject& o) {
  o.enterPending_ = false;
  const Ref<SceneObject> self(o);
  // Hooks may add or remove components and children, or switch this object off again (which
  // clears the marks below it): walk by index and re-check.
  for (std::size_t i = 0; self && o.activeInHierarchy_ && i < o.components_.size();) {
    const HandleBase visited = o.components_[i]->Handle();
    Enter(*o.components_[i]);
    if (self) i = NextIndex(o.components_, i, visited);
  }
  for (std::size_t i = 0; self && i < o.children_.size();) {
    SceneObject& child = *o.children_[i];
    const HandleBase visited = child.Handle();
    if (child.enterPending_) EnterMarked(child);
    if (self) i = NextIndex(o.children_, i, visited);
  }
}

void Lifecycle::Deactivate(SceneObject& o) {
  o.activeInHierarchy_ = false;
  o.enterPending_ = false;
  const Ref<SceneObject> self(o);
  for (std::size_t i = 0; self && i < o.components_.size();) {
    Component& c = *o.components_[i];
    const HandleBase visited = c.Handle();
    Leave(c);
    RoutineScheduler::StopAll(c);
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
