/*
 * Checks components that create or retire objects on their own: a spawner that fills its holder
 * with an instance of its prefab, and a countdown that ends its own object. Both are run with
 * pooled and plain templates, since a pooled instance returns to its container for reuse while a
 * plain one is destroyed. The spawner is driven by activation, by takes from a pool, by Spawn and
 * by RecursiveSpawn, and must leave one fresh child each time it succeeds. Time advances just
 * through RunFrames, so delays can be checked by counting frames. The last cases cover prefabs and
 * nesting depths that are refused.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TestSupport.h"
#include "tests/toolkit/pooling/PoolingScenes.h"
#include "toolkit/pooling/DelayedDestroy.h"
#include "toolkit/pooling/PoolingTypes.h"
#include "toolkit/pooling/PrefabSpawner.h"

namespace Airturn::Test {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Template;
using Toolkit::Pooling::DelayedDestroy;
using Toolkit::Pooling::PooledObject;
using Toolkit::Pooling::PoolsManager;
using Toolkit::Pooling::PrefabSpawner;

// A spawner typed by a component of the template, counting its spawns.
class ListenerSpawner final : public Toolkit::Pooling::GenericPrefabSpawner<CountingListener> {
  AIRTURN_OBJECT(ListenerSpawner, Toolkit::Pooling::GenericPrefabSpawner<CountingListener>)
 public:
  int spawned = 0;
  // Counts completed spawns: a spawner without a prefab leaves it at 0.
  void OnSpawned() override { ++spawned; }
};

// Has no PooledObject, so its instances are plain. Position 5 and scale 2 differ from the values a
// spawner must set, so a spawn that merely kept the template's placement would fail
// ExpectAtOriginActive.
std::unique_ptr<Template> PlainTemplate(const std::string& name) {
  auto root = SceneObject::CreateDetached(name);
  root->AddComponent<CountingListener>();
  root->transform().SetLocalPosition(glm::vec3(5.0f));
  root->transform().SetLocalScale(glm::vec3(2.0f));
  return std::make_unique<Template>(std::move(root));
}

// The values are local, so the origin meant is that of the holder. Scale is reset as well, unlike
// in InstantiatePrefab, which keeps the template's own.
void ExpectAtOriginActive(const SceneObject& o) {
  EXPECT_EQ(o.transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(o.transform().localRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(o.transform().localScale(), glm::vec3(1.0f));
  EXPECT_TRUE(o.activeSelf());
}

TEST(PrefabSpawner, PooledSpawnerSpawnsOnEachTakeAndGivesBackOnRelease) {
  PoolingStage p;
  const auto gem = BuildPooledTemplate("Gem", 1);
  const auto holder = BuildPooledTemplate("Holder", 1);
  // The reference is set on the template and copied with it, so each holder taken spawns from the
  // same gem template and therefore from one gem pool.
  holder->root()->AddComponent<PrefabSpawner>().prefab = gem->root()->transform();

  // As the game does: taken inactive, placed, then activated.
  SceneObject& made = Take(*holder, Ref(p.stage), false);
  made.SetActive(true);
  // Exactly one child is required after the take and the activation together, whichever of them
  // caused the spawn.
  ASSERT_EQ(made.childCount(), 1u);
  SceneObject& spawned = made.child(0);
  EXPECT_EQ(spawned.name(), "Gem_0");
  EXPECT_EQ(made.GetComponent<PrefabSpawner>()->instance.Get(), &spawned.transform());
  ExpectAtOriginActive(spawned);

  PoolsManager::ReleaseObject(made);
  // No frame has run: the release of the holder also gives back its gem at once, so the holder
  // enters its own pool empty.
  EXPECT_EQ(made.childCount(), 0u);
  EXPECT_FALSE(PooledOf(spawned).Used());
  EXPECT_EQ(spawned.parent(), p.manager.poolsContainer.Get());

  // The later check is relative, so it does not depend on how many resets the first use needed.
  const int resetsBefore = spawned.GetComponent<CountingListener>()->resets;
  EXPECT_EQ(&Take(*holder, Ref(p.stage)), &made);
  ASSERT_EQ(made.childCount(), 1u);
  EXPECT_EQ(&made.child(0), &spawned);  // the gem pool hands the same gem out again
  EXPECT_EQ(spawned.GetComponent<CountingListener>()->resets, resetsBefore + 1);
  // Two uses of the holder have been served by one gem, which proves that it was returned and not
  // replaced.
  EXPECT_EQ(PoolOf(p.manager, *gem).totalObjectsCount, 1);
  EXPECT_EQ(p.log.entries().size(), 0u);
}

TEST(PrefabSpawner, SpawnReplacesEveryChildAndPlacesTheInstanceAtTheOrigin) {
  Engine::Loop loop;
  const auto rock = PlainTemplate("Rock");
  SceneObject& holder = SceneObject::Create("holder");
  const Ref<SceneObject> junk(SceneObject::Create("junk", Ref(holder)));
  auto& spawner = holder.AddComponent<ListenerSpawner>();  // wakes with no template: no spawn
  EXPECT_EQ(spawner.spawned, 0);
  EXPECT_TRUE(junk);

  spawner.prefab = *rock->root()->GetComponent<CountingListener>();
  spawner.Spawn();
  const Ref<CountingListener> first = spawner.instance;
  // The second spawn must discard the instance made by the first, just as the first discarded
  // junk.
  spawner.Spawn();
  // Plain children are destroyed with a delay, so the old ones are gone for certain only after a
  // frame.
  loop.RunFrame();
  EXPECT_FALSE(junk);
  EXPECT_FALSE(first);
  ASSERT_EQ(holder.childCount(), 1u);
  EXPECT_EQ(spawner.instance.Get(), holder.child(0).GetComponent<CountingListener>());
  ExpectAtOriginActive(holder.child(0));
  EXPECT_EQ(spawner.spawned, 2);
}

TEST(PrefabSpawner, RecursiveSpawnRespawnsActiveSpawnersBelow) {
  Engine::Loop loop;
  const auto leaf = PlainTemplate("Leaf");
  SceneObject& root = SceneObject::Create("root");
  root.AddComponent<PrefabSpawner>();  // no template: spawning it leaves the children alone
  SceneObject& shown = SceneObject::Create("shown", Ref(root));
  SceneObject& hidden = SceneObject::Create("hidden", Ref(root));
  hidden.SetActive(false);
  // Given their template after they woke, so nothing is spawned yet.
  for (SceneObject* o : {&shown, &hidden})
    o->AddComponent<PrefabSpawner>().prefab = leaf->root()->transform();

  // The walk has to continue below the root although its own spawner has no prefab, and to pass
  // over the inactive branch.
  PrefabSpawner::RecursiveSpawn(root);
  ASSERT_EQ(shown.childCount(), 1u);
  EXPECT_EQ(shown.GetComponent<PrefabSpawner>()->instance.Get(), &shown.child(0).transform());
  EXPECT_EQ(hidden.childCount(), 0u);
}

// The delay is in seconds. The pooled flag decides how the countdown ends: in a release to the
// pool or in the destruction of the object.
std::unique_ptr<Template> Spark(bool pooled, float delay, bool unscaled) {
  auto root = SceneObject::CreateDetached("Spark");
  if (pooled) root->AddComponent<PooledObject>();
  auto& countdown = root->AddComponent<DelayedDestroy>();
  countdown.delay = delay;
  countdown.unscaledTime = unscaled;
  return std::make_unique<Template>(std::move(root));
}

TEST(DelayedDestroy, PooledEffectGoesBackAfterItsDelayAndRestartsWhenTakenAgain) {
  PoolingStage p;
  const auto spark = Spark(true, 2.0f, false);
  SceneObject& effect = Take(*spark, Ref(p.stage));
  // The second round fails if the countdown keeps its expired value instead of starting again on
  // the take.
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    // The loop steps at 60 frames a second: 114 frames give 1.9 s and 12 more give 2.1 s. The
    // margin of 0.1 s on both sides of the delay keeps rounding in the summed time from deciding
    // the result.
    p.loop.RunFrames(114);  // 1.9 s
    EXPECT_TRUE(PooledOf(effect).Used());
    p.loop.RunFrames(12);  // 2.1 s
    EXPECT_FALSE(PooledOf(effect).Used());
    EXPECT_EQ(&Take(*spark, Ref(p.stage)), &effect);
  }
  EXPECT_EQ(p.log.entries().size(), 0u);
}

TEST(DelayedDestroy, CountsGameOrRealTimeAndDestroysAPlainObject) {
  struct Case {
    const char* name;
    bool pooled;
    bool unscaled;
    float timeScale;
    bool gone;  // after 1.5 s of frames with a 1 s delay
  };
  for (const Case c : {Case{"pooled, game time", true, false, 1.0f, true},
                       Case{"pooled, game time, paused", true, false, 0.0f, false},
                       Case{"pooled, real time, paused", true, true, 0.0f, true},
                       Case{"plain, game time", false, false, 1.0f, true},
                       Case{"plain, game time, paused", false, false, 0.0f, false}}) {
    SCOPED_TRACE(c.name);
    PoolingStage p;
    const auto spark = Spark(c.pooled, 1.0f, c.unscaled);
    // A handle is needed because the plain object may be destroyed during the frames.
    const Ref<SceneObject> effect(Take(*spark, Ref(p.stage)));
    Engine::Time::SetTimeScale(c.timeScale);
    p.loop.RunFrames(90);
    // The time scale is global, so it is restored before the checks and before the next case
    // builds its stage.
    Engine::Time::SetTimeScale(1.0f);
    if (c.pooled) {
      // A pooled object still exists when its time is up, so being unused is the sign; for a plain
      // one the handle itself turns empty.
      EXPECT_EQ(!PooledOf(*effect).Used(), c.gone);
    } else {
      EXPECT_EQ(!effect, c.gone);
    }
  }
}

TEST(PoolingTypes, AssetFilesCanNameAndMakeEveryPoolingComponent) {
  Toolkit::Pooling::RegisterPoolingTypes();
  for (const Engine::TypeInfo* type :
       {&PooledObject::StaticType(), &PoolsManager::StaticType(), &PrefabSpawner::StaticType(),
        &DelayedDestroy::StaticType()}) {
    SCOPED_TRACE(type->name);
    // The lookup must return the very same type record, since a second one under that name would
    // have a different address.
    EXPECT_EQ(Engine::TypeRegistry::Find(type->name), type);
    // A loader can build a component from its name only if the type has a create function.
    EXPECT_NE(type->create, nullptr);
  }
}

// A spawner whose prefab holds the spawner itself would copy itself without end: refused when
// the asset loads, and again when it is set up in code.
TEST(PrefabSpawner, APrefabThatHoldsItsOwnSpawnerIsRefused) {
  Engine::LogCapture log;
  // The files refer to a Transform by name, so the core types are needed besides the pooling ones.
  Engine::RegisterCoreTypes();
  Toolkit::Pooling::RegisterPoolingTypes();
  Airturn::Test::TempDir dir;
  ASSERT_TRUE(Engine::Assets::SetRoot(dir.path()));
  dir.Write(
      "Self.json",
      R"({"id": "root", "components": [{"type": "PrefabSpawner", "prefab": "#root:Transform"}]})");
  dir.Write("Parent.json", R"({"id": "root", "children": [
      {"components": [{"type": "PrefabSpawner", "prefab": "#root:Transform"}]}]})");
  dir.Write("Sibling.json", R"({"children": [{"id": "gem"},
      {"components": [{"type": "PrefabSpawner", "prefab": "#gem:Transform"}]}]})");
  for (const char* name : {"Self", "Parent"}) {
    const auto loaded = Engine::Assets::LoadTemplate(name);
    EXPECT_NE(loaded.error.find("/prefab: is this spawner's own object or one of its parents"),
              std::string::npos)
        << name << ": " << loaded.error;
  }
  // The sibling refers to an object in its own file too, but not to one that contains the spawner,
  // so the copy is finite and allowed.
  const auto sibling = Engine::Assets::LoadTemplate("Sibling");
  EXPECT_TRUE(sibling) << sibling.error;
  EXPECT_TRUE(Engine::Assets::SetRoot("assets"));

  Engine::Loop loop;
  SceneObject& holder = SceneObject::Create("Holder");
  // Kept inactive so that the spawner does not wake before its prefab is assigned.
  holder.SetActive(false);
  SceneObject& inner = SceneObject::Create("Inner", Ref(holder));
  inner.AddComponent<PrefabSpawner>().prefab = holder.transform();
  holder.SetActive(true);  // Awake spawns: refused
  EXPECT_EQ(inner.childCount(), 0u);
  EXPECT_EQ(log.CountContaining(
                "The spawner's prefab is this spawner's own object or one of its parents"),
            1u);
}

TEST(PrefabSpawner, ASpawnerNestedTooDeepRefusesToSpawn) {
  Engine::Loop loop;
  Engine::LogCapture log;
  const auto gem = PlainTemplate("Gem");
  // Builds a line of nested objects with the spawner on the innermost. That object is switched off
  // while the prefab is set, so switching it on wakes a complete spawner. Depth counts the holder
  // itself, with Level1 as 1.
  const auto chain = [&](std::size_t depth) -> PrefabSpawner& {
    SceneObject* o = &SceneObject::Create("Level1");
    for (std::size_t i = 2; i <= depth; ++i)
      o = &SceneObject::Create("Level" + std::to_string(i), Ref(*o));
    o->SetActive(false);
    auto& spawner = o->AddComponent<PrefabSpawner>();
    spawner.prefab = gem->root()->transform();
    o->SetActive(true);
    return spawner;
  };
  // Level 64 still spawns and level 65 does not, so the limit is inclusive. The single message
  // below also shows that the first chain was silent.
  EXPECT_EQ(chain(PrefabSpawner::kMaxSpawnDepth).sceneObject().childCount(), 1u);
  EXPECT_EQ(chain(PrefabSpawner::kMaxSpawnDepth + 1).sceneObject().childCount(), 0u);
  EXPECT_EQ(log.CountContaining("nested 65 objects deep, over the limit of 64"), 1u);
}

}  // namespace
}  // namespace Airturn::Test
