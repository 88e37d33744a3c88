#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

// The run's scene; a newer one hides the one before until it goes.
struct CurrentScene {
  Scene* scene = nullptr;
};

Scene*& Shown() { return RunContext::Current().Get<CurrentScene>().scene; }

}  // namespace

Scene::Scene() : previous_(Shown()) { Shown() = this; }

Scene::~Scene() {
  // Hooks see a whole scene while it is torn down; then the objects are freed, last root first.
  // A last hook may still create roots: walk by index, so they are torn down too.
  for (std::size_t i = 0; i < roots_.size(); ++i) Lifecycle::TearDown(*roots_[i]);
  while (!roots_.empty()) roots_.pop_back();
  Shown() = previous_;
}

Scene& Scene::Current() {
  Scene* current = Shown();
  AIRTURN_ASSERT(current, "no current scene: create an Engine::Scene (or a Loop) first");
  return *current;
}

bool Scene::Exists() { return Shown() != nullptr; }

void Scene::QueueDestroy(Object& object) {
  if (auto* so = dynamic_cast<SceneObject*>(&object)) {
    if (so->destroyPending_) return;
    so->destroyPending_ = true;
  }
  pendingDestroy_.push_back(object.Handle());
}

void Scene::FlushDestroyed() {
  // Destroying may queue more (OnDestroy calling Destroy); those go in the same flush.
  for (std::size_t i = 0; i < pendingDestroy_.size(); ++i)
    if (Object* o = Object::Resolve(pendingDestroy_[i])) DestroyImmediate(*o);
  pendingDestroy_.clear();
}

void Destroy(Object& object) {
  if (Scene::Exists()) {
    Scene::Current().QueueDestroy(object);
  } else {
    DestroyImmediate(object);
  }
}

void DestroyImmediate(Object& object) {
  if (auto* so = dynamic_cast<SceneObject*>(&object)) {
    Lifecycle::TearDown(*so);
    so->DetachFromParent();  // the returned owner frees the subtree here
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Warning("A transform cannot be destroyed; destroy its scene object instead");
      return;
    }
    Lifecycle::TearDownComponent(*c);
    c->sceneObject().RemoveComponent(*c);
  } else {
    Log::Warning("DestroyImmediate: only scene objects and components can be destroyed");
  }
}

}  // namespace Engine
