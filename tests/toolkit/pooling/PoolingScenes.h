#pragma once
// Scene builders shared by the pooling tests and benchmarks.
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "toolkit/pooling/PooledObject.h"
#include "toolkit/pooling/PooledObjectListener.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Airturn::Test {

/// Counts its pool notifications and wake-ups; with `journal` set, also writes "name:reset" or
/// "name:release" there, in call order.
class CountingListener final : public Engine::Behaviour,
                               public Toolkit::Pooling::PooledObjectListener {
  AIRTURN_OBJECT(CountingListener, Engine::Behaviour)

 public:
  int resets = 0;
  int releases = 0;
  int awakes = 0;
  bool activeAtLastCall = false;  ///< its object's own flag when it was last notified
  static inline std::vector<std::string>* journal = nullptr;

  void Awake() override { ++awakes; }
  void OnReset() override { Note(resets, ":reset"); }
  void OnRelease() override { Note(releases, ":release"); }

 private:
  void Note(int& counter, const char* what) {
    ++counter;
    activeAtLastCall = sceneObject().activeSelf();
    if (journal) journal->push_back(sceneObject().name() + what);
  }
};

/// A poolable template of `objects` scene objects: a root carrying a `PooledObject` and a
/// listener, and `objects - 1` children below it, each with a listener.
inline std::unique_ptr<Engine::Template> BuildPooledTemplate(const std::string& name,
                                                             int objects = 5) {
  auto root = Engine::SceneObject::CreateDetached(name);
  root->AddComponent<Toolkit::Pooling::PooledObject>();
  root->AddComponent<CountingListener>();
  for (int i = 1; i < objects; ++i)
    Engine::SceneObject::Create(name + "Part" + std::to_string(i), Engine::Ref(*root))
        .AddComponent<CountingListener>();
  return std::make_unique<Engine::Template>(std::move(root));
}

/// The `PooledObject` on a template's root.
inline Toolkit::Pooling::PooledObject& PooledRoot(const Engine::Template& t) {
  return *t.root()->GetComponent<Toolkit::Pooling::PooledObject>();
}

/// A pools manager in the current scene with a "Pools" container below it, woken with these
/// preloads (they are set before it wakes, as authored values are).
inline Toolkit::Pooling::PoolsManager& BuildPoolsManager(
    std::vector<Toolkit::Pooling::PoolsManager::PreloadPrefab> preloads = {}) {
  auto root = Engine::SceneObject::CreateDetached("PoolsManager");
  auto& manager = root->AddComponent<Toolkit::Pooling::PoolsManager>();
  manager.poolsContainer = Engine::SceneObject::Create("Pools", Engine::Ref(*root));
  manager.preloadPrefabs = std::move(preloads);
  Engine::SceneObject::Attach(std::move(root), {});
  return manager;
}

/// The all-zero rotation the game's callers pass.
inline const glm::quat kZeroRotation(0.0f, 0.0f, 0.0f, 0.0f);

/// An instance of `t` below `parent` at the local origin, as the game's callers ask for one.
inline Engine::SceneObject& Take(const Engine::Template& t, Engine::Ref<Engine::SceneObject> parent,
                                 bool active = true) {
  return Toolkit::Pooling::PoolsManager::InstantiatePrefab(t, parent, glm::vec3(0.0f),
                                                           kZeroRotation, active);
}

inline Toolkit::Pooling::PooledObject& PooledOf(const Engine::SceneObject& o) {
  return *o.GetComponent<Toolkit::Pooling::PooledObject>();
}

inline const Toolkit::Pooling::PoolsManager::Pool& PoolOf(const Toolkit::Pooling::PoolsManager& m,
                                                          const Engine::Template& t) {
  return m.pools().at(static_cast<int32_t>(t.root()->Id()));
}

/// A loop with a pools manager, a "Coin" template and a live parent for the instances; the log
/// is captured.
struct PoolingStage {
  Engine::Loop loop;
  Engine::LogCapture log;
  std::unique_ptr<Engine::Template> coin = BuildPooledTemplate("Coin");
  Toolkit::Pooling::PoolsManager& manager = BuildPoolsManager();
  Engine::SceneObject& stage = Engine::SceneObject::Create("stage");
};

}  // namespace Airturn::Test
