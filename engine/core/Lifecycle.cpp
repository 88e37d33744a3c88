#include "engine/core/Lifecycle.h"

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace Engine {
namespace {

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
  for (std::size_t i = 0; self && i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (now) {
      Enter(c);
    } else {
      Leave(c);
      RoutineScheduler::StopAll(c);
    }
  }
  for (std::size_t i = 0; self && i < o.children_.size(); ++i) Refresh(*o.children_[i]);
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
  for (std::size_t i = 0; i < o.components_.size(); ++i) TearDownComponent(*o.components_[i]);
  for (std::size_t i = 0; i < o.children_.size(); ++i) TearDown(*o.children_[i]);
}

}  // namespace Engine
