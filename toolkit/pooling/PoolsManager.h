#pragma once
#include <concepts>
#include <cstdint>
#include <map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "toolkit/core/UniqueInstance.h"
#include "toolkit/pooling/PooledObject.h"

namespace Toolkit::Pooling {

/// Keeps one pool per poolable template (one whose root carries a `PooledObject`) and recycles
/// its instances first in, first out. Callers use the static operations only; they fall back to
/// plain creation and destruction when the template is not poolable or there is no manager, so
/// the same code runs with and without pooling.
class PoolsManager final : public UniqueInstance<PoolsManager> {
  AIRTURN_OBJECT(PoolsManager, UniqueInstance<PoolsManager>)

 public:
  /// A template to pre-create at start, and how many instances.
  struct PreloadPrefab {
    /// The most instances one entry may pre-create.
    static constexpr int32_t kMaxPreloadCount = 10000;

    Engine::Ref<PooledObject> prefab;
    int32_t preloadCount = 0;

    void Reflect(Engine::FieldVisitor& v);
  };

  /// The instances of one template.
  struct Pool {
    int32_t id = -1;  ///< the identity number of the template's scene object
    Engine::Ref<PooledObject> prefab;
    std::vector<Engine::Ref<PooledObject>> freeObjects;  ///< in the order they were released
    std::vector<Engine::Ref<PooledObject>> usedObjets;   ///< handed out, in no particular order
    int32_t totalObjectsCount = 0;  ///< instances made so far; numbers the next one's name
  };

  Engine::Ref<Engine::SceneObject> poolsContainer;  ///< authored: parent of every free instance
  std::vector<PreloadPrefab> preloadPrefabs;        ///< authored

  // --- Entry points -------------------------------------------------------------------------
  /// An instance of `prefab`'s object below `parent` with this local position and rotation and
  /// active flag: taken from its pool while the game runs and it is poolable, else created.
  static Engine::SceneObject& InstantiatePrefab(Engine::SceneObject& prefab,
                                                Engine::Ref<Engine::SceneObject> parent,
                                                const glm::vec3& position,
                                                const glm::quat& rotation, bool startActive);
  /// The same from a template's root.
  static Engine::SceneObject& InstantiatePrefab(const Engine::Template& prefab,
                                                Engine::Ref<Engine::SceneObject> parent,
                                                const glm::vec3& position,
                                                const glm::quat& rotation, bool startActive);
  /// The same from a component of the template; returns the matching component of the instance.
  template <class T>
  requires std::derived_from<T, Engine::Component>
  static T& InstantiatePrefab(T& prefab, Engine::Ref<Engine::SceneObject> parent,
                              const glm::vec3& position, const glm::quat& rotation,
                              bool startActive) {
    Engine::SceneObject& made =
        InstantiatePrefab(prefab.sceneObject(), parent, position, rotation, startActive);
    return static_cast<T&>(made.component(IndexOnObject(prefab)));
  }

  /// Gives an instance back to its pool, or destroys it when it is not pooled.
  static void ReleaseObject(Engine::SceneObject& object);
  /// The same, starting from the instance's `PooledObject`.
  static void ReleasePooledObject(PooledObject& pooledObject);
  /// Gives back every pooled instance in use on and below `parent`, inactive ones included.
  static void ReleaseAllPooledChildren(Engine::SceneObject& parent);
  /// A routine that waits `delay` seconds of game time, then releases `object` if it still lives.
  static Engine::Routine DelayReleaseObject(Engine::Ref<Engine::SceneObject> object, float delay);

  // --- Authoring ----------------------------------------------------------------------------
  /// Replaces `preloadPrefabs` with one entry per pool (ordered by pool id): its template and
  /// the number of instances it made, so a play-through's pool sizes become the preload list.
  void SaveCurrentToPreloading();
  /// The pools, by pool id (for inspection).
  const std::map<int32_t, Pool>& pools() const { return pools_; }

  void OnApplicationQuit() override;
  void OnDestroy() override;

  static void DeclareMethods(Engine::MethodList& m);
  void Reflect(Engine::FieldVisitor& v) override;
  /// What the preloads make together stays within what one scene file may hold: scene objects
  /// and every kind of component with a per-file limit (bodies).
  void CheckAuthored(Engine::AuthoringCheck& check) const override;

 protected:
  /// Builds the pools and pre-fills them from `preloadPrefabs`, in order.
  void AwakeInstance() override;

 private:
  friend class PooledObject;

  static std::size_t IndexOnObject(const Engine::Component& component);
  static void DestroyObject(Engine::SceneObject& object);
  static int32_t GetPrefabPoolId(const PooledObject& prefab);

  Pool& GetPoolFromPrefab(PooledObject& prefab);
  /// The pool with that id, or null.
  Pool* GetPoolId(int32_t id);
  PooledObject& GetObjectFromPrefab(PooledObject& prefab, Engine::Ref<Engine::SceneObject> parent,
                                    const glm::vec3& position, const glm::quat& rotation,
                                    bool startActive);
  PooledObject& InstantiateObjectForPool(Pool& pool, PooledObject& prefab,
                                         Engine::Ref<Engine::SceneObject> parent, bool startActive);
  void GrowPool(Pool& pool, PooledObject& prefab, int32_t count);
  void ReleaseObject(PooledObject& pooledObject);
  /// Destroys every instance, cut loose first so that none warns; the pools stay, empty.
  void Clear();
  /// Drops an instance destroyed behind the pool's back, so that no later call reaches it.
  void ForgetDestroyed(const PooledObject& pooledObject);

  std::map<int32_t, Pool> pools_;  // node-based: a pool stays put while hooks create others
};

}  // namespace Toolkit::Pooling
