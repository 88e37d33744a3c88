/*
 * Hands out instances of templates and takes them back for reuse, keeping one pool per template,
 * keyed by the id of the template's object. The static entry points choose between pooling and
 * plain creation or destruction; creation goes through a pool only with a running loop, a
 * PooledObject on the template and a manager. Taking an instance moves it from freeObjects to
 * usedObjets, or makes one when none is free; releasing moves it back, deactivates it and parks it
 * under poolsContainer. In both directions the lists are settled before Use or Release calls the
 * listeners, since those may take or release other objects. AwakeInstance fills the pools from the
 * authored preloads, and Clear empties them.
 */
#include "toolkit/pooling/PoolsManager.h"

#include <cassert>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/AuthoringCheck.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Toolkit::Pooling {
namespace {

using Engine::Ref;
using Engine::SceneObject;

// Position and rotation are relative to the parent; scale is left alone. Activation comes last, so
// whatever wakes up with the object already finds it in place.
void Place(SceneObject& object, const glm::vec3& position, const glm::quat& rotation, bool active) {
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalRotation(rotation);
  object.SetActive(active);
}

// Appends parents before their children, inactive objects included.
void CollectPooled(const SceneObject& object, std::vector<Ref<PooledObject>>& out) {
  for (std::size_t i = 0; i < object.componentCount(); ++i)
    if (auto* pooled = dynamic_cast<PooledObject*>(&object.component(i))) out.emplace_back(pooled);
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectPooled(object.child(i), out);
}

// What one instance of a template holds, of the things a file's size is limited in.
struct Census {
  std::size_t objects = 0;
  // Keyed by the type that carries the limit, as returned by LimitedBy; components without one are
  // not counted.
  std::unordered_map<const Engine::TypeInfo*, std::size_t> limited;
};

void Count(const SceneObject& object, Census& census) {
  ++census.objects;
  for (std::size_t i = 0; i < object.componentCount(); ++i)
    if (const Engine::TypeInfo* t = object.component(i).GetType().LimitedBy()) ++census.limited[t];
  for (std::size_t i = 0; i < object.childCount(); ++i) Count(object.child(i), census);
}

}  // namespace

void PoolsManager::PreloadPrefab::Reflect(Engine::FieldVisitor& v) {
  Engine::Field(v, "prefab", prefab);
  Engine::Field(v, "preloadCount", preloadCount);
  // Both ends are allowed, and 0 preloads nothing. The test follows the field visits so that it
  // judges a value just loaded.
  if (preloadCount < 0 || preloadCount > kMaxPreloadCount)
    v.Reject("preloadCount", "must be from 0 to " + std::to_string(kMaxPreloadCount) + ", not " +
                                 std::to_string(preloadCount));
}

// --- Entry points -----------------------------------------------------------------------------

SceneObject& PoolsManager::InstantiatePrefab(SceneObject& prefab, Ref<SceneObject> parent,
                                             const glm::vec3& position, const glm::quat& rotation,
                                             bool startActive) {
  // Pools are a play-time matter: without a running loop (tools, loaders) creation is plain.
  if (Engine::Loop::Current()) {
    if (PooledObject* pooled = prefab.GetComponent<PooledObject>()) {
      if (PoolsManager* manager = Instance())
        return manager->GetObjectFromPrefab(*pooled, parent, position, rotation, startActive)
            .sceneObject();
      Engine::Log::Warning(
          "Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene");
    }
  }
  // An instance made here keeps pool id -1, even if it has a PooledObject, so releasing it later
  // destroys it.
  SceneObject& made = Engine::Instantiate(prefab, parent);
  Place(made, position, rotation, startActive);
  return made;
}

SceneObject& PoolsManager::InstantiatePrefab(const Engine::Template& prefab,
                                             Ref<SceneObject> parent, const glm::vec3& position,
                                             const glm::quat& rotation, bool startActive) {
  assert(prefab.root() && "a template without a root has nothing to instantiate");
  return InstantiatePrefab(*prefab.root(), parent, position, rotation, startActive);
}

void PoolsManager::ReleaseObject(SceneObject& object) {
  if (PooledObject* pooled = object.GetComponent<PooledObject>()) {
    ReleasePooledObject(*pooled);
  } else {
    DestroyObject(object);
  }
}

void PoolsManager::ReleasePooledObject(PooledObject& pooledObject) {
  PoolsManager* manager = Instance();
  // An instance tied to no pool, or left without a manager, has no list to return to and is
  // destroyed instead.
  if (manager && pooledObject.PoolId() != -1) {
    manager->ReleaseObject(pooledObject);
  } else {
    DestroyObject(pooledObject.sceneObject());
  }
}

void PoolsManager::ReleaseAllPooledChildren(SceneObject& parent) {
  std::vector<Ref<PooledObject>> found;
  // The parent's own PooledObject is collected too. Since parents come first, releasing one may
  // make its listeners release a child further down the list; that child is then no longer Used
  // and is skipped, which avoids the warning for a double release.
  CollectPooled(parent, found);
  // Releasing moves objects and runs listeners: re-check each one before its turn.
  for (const Ref<PooledObject>& ref : found)
    if (PooledObject* pooled = ref.Get(); pooled && pooled->Used()) ReleasePooledObject(*pooled);
}

// The object is held by Ref and looked up again after the wait, because it may have been destroyed
// meanwhile; in that case nothing happens.
Engine::Routine PoolsManager::DelayReleaseObject(Ref<SceneObject> object, float delay) {
  co_await Engine::Seconds{delay};
  if (SceneObject* o = object.Get()) ReleaseObject(*o);
}

// --- Authoring --------------------------------------------------------------------------------

void PoolsManager::SaveCurrentToPreloading() {
  // Replaces the authored list with one entry per pool. The count covers used and free instances
  // alike: a pool preloaded with 5 that had to grow to 8 is saved as 8.
  preloadPrefabs.clear();
  for (const auto& [id, pool] : pools_)
    preloadPrefabs.push_back({pool.prefab, pool.totalObjectsCount});
}

void PoolsManager::DeclareMethods(Engine::MethodList& m) {
  m.Add("SaveCurrentToPreloading", &PoolsManager::SaveCurrentToPreloading);
}

void PoolsManager::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "poolsContainer", poolsContainer);
  Engine::Field(v, "preloadPrefabs", preloadPrefabs);
}

void PoolsManager::CheckAuthored(Engine::AuthoringCheck& check) const {
  Base::CheckAuthored(check);
  // Preloaded instances join the manager's scene at start: a small count of a big template
  // would otherwise make far more than any file may hold.
  Census total;
  for (std::size_t i = 0; i < preloadPrefabs.size(); ++i) {
    const PreloadPrefab& entry = preloadPrefabs[i];
    const PooledObject* prefab = entry.prefab.Get();
    // Skipping counts of 0 and below also keeps the cast to an unsigned size from wrapping.
    if (!prefab || entry.preloadCount <= 0) continue;
    Census one;
    Count(prefab->sceneObject(), one);
    const auto count = static_cast<std::size_t>(entry.preloadCount);
    const std::string member = "/preloadPrefabs/" + std::to_string(i) + "/preloadCount";
    const auto over = [&](std::size_t made, std::size_t each, std::string_view what,
                          std::size_t most) {
      check.Fail(member, "the preloads up to here make " + std::to_string(made) + " " +
                             std::string(what) + " (" + std::to_string(each) +
                             " per instance), more than the " + std::to_string(most) +
                             " one file may hold");
    };
    // Totals run across entries, and the entry that crosses a limit is the one reported. With a
    // template of 5 objects preloaded 10 and then 20 times, the total goes 50, 150; a limit of 120
    // would be reported at /preloadPrefabs/1/preloadCount. Checking stops at that first failure.
    total.objects += one.objects * count;
    if (total.objects > SceneObject::kMostInOneFile)
      return over(total.objects, one.objects, "scene objects", SceneObject::kMostInOneFile);
    for (const auto& [type, each] : one.limited) {
      std::size_t& made = total.limited[type];
      made += each * count;
      if (made > type->mostPerFile)
        return over(made, each, std::string(type->name) + " components", type->mostPerFile);
    }
  }
}

// --- Lifecycle --------------------------------------------------------------------------------

void PoolsManager::AwakeInstance() {
  // Two entries naming the same template feed the same pool, so counts of 3 and 2 give it 5
  // instances.
  pools_.clear();
  for (const PreloadPrefab& entry : preloadPrefabs)
    if (PooledObject* prefab = entry.prefab.Get())
      GrowPool(GetPoolFromPrefab(*prefab), *prefab, entry.preloadCount);
}

void PoolsManager::OnApplicationQuit() { Clear(); }

void PoolsManager::OnDestroy() { Clear(); }

// --- Pools ------------------------------------------------------------------------------------

std::size_t PoolsManager::IndexOnObject(const Engine::Component& component) {
  // The component must belong to the object it reports, as the search has no other end. The index
  // found on a template locates the matching component on its copy.
  const SceneObject& object = component.sceneObject();
  std::size_t index = 0;
  while (&object.component(index) != &component) ++index;
  return index;
}

void PoolsManager::DestroyObject(SceneObject& object) {
  // A deferred destruction needs a running loop to carry it out; without one the object goes at
  // once.
  if (Engine::Loop::Current()) {
    Engine::Destroy(object);
  } else {
    Engine::DestroyImmediate(object);
  }
}

int32_t PoolsManager::GetPrefabPoolId(const PooledObject& prefab) {
  return static_cast<int32_t>(prefab.sceneObject().Id());
}

PoolsManager::Pool& PoolsManager::GetPoolFromPrefab(PooledObject& prefab) {
  const int32_t id = GetPrefabPoolId(prefab);
  // Finds the pool or creates an empty one; id and template are filled in only on creation.
  auto [it, made] = pools_.try_emplace(id);
  if (made) {
    it->second.id = id;
    it->second.prefab = prefab;
  }
  return it->second;
}

PoolsManager::Pool* PoolsManager::GetPoolId(int32_t id) {
  const auto it = pools_.find(id);
  return it == pools_.end() ? nullptr : &it->second;
}

PooledObject& PoolsManager::GetObjectFromPrefab(PooledObject& prefab, Ref<SceneObject> parent,
                                                const glm::vec3& position,
                                                const glm::quat& rotation, bool startActive) {
  Pool& pool = GetPoolFromPrefab(prefab);
  // One given a deferred Destroy dies at the end of the frame: it must not reach a new user.
  std::erase_if(pool.freeObjects, [](const Ref<PooledObject>& free) {
    // Parents are checked as well, because destroying one takes its children along: if
    // poolsContainer is pending, the free instances below it are dropped.
    for (const SceneObject* o = &free->sceneObject(); o; o = o->parent())
      if (o->destroyPending()) return true;
    return false;
  });
  PooledObject* taken = nullptr;
  if (pool.freeObjects.empty()) {
    taken = &InstantiateObjectForPool(pool, prefab, parent, startActive);
  } else {
    // Destroyed entries leave the lists at once (ForgetDestroyed), so the first one lives.
    taken = pool.freeObjects.front().Get();
    // Instances leave at the front and return at the back, so the one free longest is reused
    // first: with A and B free, taking and releasing A leaves B, A.
    pool.freeObjects.erase(pool.freeObjects.begin());
    pool.usedObjets.emplace_back(taken);
    taken->sceneObject().SetParent(parent, false);
  }
  Place(taken->sceneObject(), position, rotation, startActive);
  // Comes last because listeners expect the object in its requested state and may call back into
  // the pools.
  taken->Use();
  return *taken;
}

PooledObject& PoolsManager::InstantiateObjectForPool(Pool& pool, PooledObject& prefab,
                                                     Ref<SceneObject> parent, bool startActive) {
  SceneObject& source = prefab.sceneObject();
  // The template itself is switched for the copy, so its own flag is remembered and restored right
  // after.
  const bool sourceActive = source.activeSelf();
  // The instance is born in the requested state, so an inactive one never wakes early.
  source.SetActive(startActive);
  SceneObject& made = Engine::Instantiate(source, parent);
  source.SetActive(sourceActive);
  auto& pooled = static_cast<PooledObject&>(made.component(IndexOnObject(prefab)));
  pooled.AddToPool(pool.id);
  // The suffix is the count before this instance is added: the first copy of Coin is Coin_0, the
  // next Coin_1.
  made.SetName(source.name() + "_" + std::to_string(pool.totalObjectsCount));
  pool.usedObjets.emplace_back(&pooled);
  ++pool.totalObjectsCount;
  return pooled;
}

// Each new instance starts out marked used and listed as such, so the ordinary release path can
// file it as free. Its listeners therefore get OnRelease before any OnReset.
void PoolsManager::GrowPool(Pool& pool, PooledObject& prefab, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    ReleaseObject(InstantiateObjectForPool(pool, prefab, poolsContainer, false));
}

void PoolsManager::ReleaseObject(PooledObject& pooledObject) {
  SceneObject& object = pooledObject.sceneObject();
  // Without this check a second release would list the object as free twice, and two users could
  // be given the same instance.
  if (!pooledObject.Used()) {
    Engine::Log::Warning("Releasing a non used object", &object);
    return;
  }
  Pool* pool = GetPoolId(pooledObject.PoolId());
  if (!pool) {
    Engine::Log::Warning("Releasing used object but no pool found", &object);
    return;
  }
  std::erase(pool->usedObjets, Ref<PooledObject>(pooledObject));
  pool->freeObjects.emplace_back(&pooledObject);
  // Deactivation and the move precede Release, whose listeners are promised an object that is
  // already inactive.
  object.SetActive(false);
  object.SetParent(poolsContainer, false);
  pooledObject.Release();
}

// The pools keep their id and template, so they can be used again, with names numbered from 0. A
// repeated call finds empty lists and destroys nothing.
void PoolsManager::Clear() {
  // Every instance is cut loose and every list emptied before the first destruction, so that
  // none warns and no destructor reaches a list being walked.
  std::vector<Ref<PooledObject>> doomed;
  for (auto& [id, pool] : pools_) {
    for (auto* list : {&pool.freeObjects, &pool.usedObjets}) {
      for (const Ref<PooledObject>& ref : *list) {
        if (PooledObject* pooled = ref.Get()) {
          pooled->RemoveFromPool();
          doomed.push_back(ref);
        }
      }
      list->clear();
    }
    pool.totalObjectsCount = 0;
  }
  // Deferred inside a scene: the manager may be going down with the whole scene.
  for (const Ref<PooledObject>& ref : doomed)
    if (PooledObject* pooled = ref.Get()) Engine::Destroy(pooled->sceneObject());
}

// Called from the destructor of an instance still tied to a pool. totalObjectsCount is not
// lowered, so later instances do not reuse the name suffix of a lost one.
void PoolsManager::ForgetDestroyed(const PooledObject& pooledObject) {
  Pool* pool = GetPoolId(pooledObject.PoolId());
  if (!pool) return;
  const Ref<PooledObject> dead(pooledObject);
  std::erase(pool->freeObjects, dead);
  std::erase(pool->usedObjets, dead);
}

}  // namespace Toolkit::Pooling
