/*
 * Runs the pools manager through the whole life of an instance: made plainly or from a pool,
 * handed out, released, and handed out again. CountingListener shows when and in what order an
 * instance is notified, while pool contents, parents and captured warnings show what the manager
 * did. An instance alternates between the used list, under the caller's parent, and the free list,
 * under the container. The last tests write asset files and check which preload counts the loader
 * refuses. Several tests share static state, such as the journal, the Taker source and the asset
 * root, and must put it back before they end.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TestSupport.h"
#include "tests/toolkit/pooling/PoolingScenes.h"
#include "toolkit/pooling/PoolingTypes.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Airturn::Test {
namespace {

using Engine::LogLevel;
using Engine::Ref;
using Engine::SceneObject;
using Toolkit::Pooling::PooledObject;
using Toolkit::Pooling::PoolsManager;

// These texts are compared with the captured warnings, so their wording, spelling included, must
// stay equal to what the manager logs.
constexpr const char* kNoManager =
    "Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene";
constexpr const char* kNotUsed = "Releasing a non used object";
constexpr const char* kNoPool = "Releasing used object but no pool found";

// Takes an instance of `source` while it is itself being handed out. The interface comes first,
// so it lies before the component within the object.
class Taker final : public Toolkit::Pooling::PooledObjectListener, public Engine::Behaviour {
  AIRTURN_OBJECT(Taker, Engine::Behaviour)
 public:
  static inline const Engine::Template* source = nullptr;
  void OnReset() override {
    // The source is null except while one test sets it, so otherwise this does nothing. The
    // template used there has no Taker of its own, so the nested take goes one level deep and
    // cannot recurse.
    if (source) Take(*source, {});
  }
  void OnRelease() override {}
};

// Without a PooledObject on its root a template bypasses the pools even though a manager is
// present: no pool appears, nothing is logged, and release means destruction. Position and
// rotation come from the caller, scale from the template.
TEST(PoolsManager, TemplateWithoutPooledObjectIsCreatedAndDestroyedPlainly) {
  PoolingStage p;
  auto rock = SceneObject::CreateDetached("Rock");
  rock->transform().SetLocalScale(glm::vec3(2.0f));
  Engine::Template rockTemplate(std::move(rock));

  SceneObject& made =
      PoolsManager::InstantiatePrefab(rockTemplate, Ref(p.stage), glm::vec3(1, 2, 3),
                                      glm::angleAxis(1.0f, glm::vec3(0, 1, 0)), false);
  EXPECT_EQ(made.parent(), &p.stage);
  EXPECT_EQ(made.name(), "Rock");
  EXPECT_FALSE(made.activeSelf());
  EXPECT_EQ(made.transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(glm::angle(made.transform().localRotation()), 1.0f, 1e-5f);
  EXPECT_EQ(made.transform().localScale(), glm::vec3(2.0f));  // the template's own value

  const Ref<SceneObject> handle(made);
  PoolsManager::ReleaseObject(made);
  // Within a loop the destruction is given a frame to take effect before the handle is checked.
  p.loop.RunFrame();
  EXPECT_FALSE(handle);
  EXPECT_TRUE(p.manager.pools().empty());
  EXPECT_EQ(p.log.entries().size(), 0u);
}

// With a loop but no manager, a poolable template still yields an object. Pool id -1 marks it as
// belonging to no pool, and its name stays "Coin" because the number suffix is given to pooled
// instances.
TEST(PoolsManager, PoolableTemplateWithoutManagerWarnsAndIsPlain) {
  Engine::Loop loop;
  Engine::LogCapture log;
  const auto coin = BuildPooledTemplate("Coin");
  SceneObject& made = Take(*coin, {});
  EXPECT_EQ(log.Count(LogLevel::Warning, kNoManager), 1u);
  EXPECT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(PooledOf(made).PoolId(), -1);
  EXPECT_EQ(made.name(), "Coin");

  const Ref<SceneObject> handle(made);
  PoolsManager::ReleaseObject(made);
  loop.RunFrame();
  EXPECT_FALSE(handle);
  EXPECT_EQ(log.entries().size(), 1u);  // a plain instance dies without the pooled warning
}

// There is a scene here but no loop. That changes two things from the test above: no warning is
// logged, and the handle is already empty straight after the release, with no frame run.
TEST(PoolsManager, OutsideTheLoopInstancesArePlainAndDieAtOnce) {
  Engine::Scene scene;
  Engine::LogCapture log;
  const auto coin = BuildPooledTemplate("Coin");
  SceneObject& made = Take(*coin, {});
  EXPECT_EQ(PooledOf(made).PoolId(), -1);
  const Ref<SceneObject> handle(made);
  PoolsManager::ReleaseObject(made);
  EXPECT_FALSE(handle);
  EXPECT_EQ(log.entries().size(), 0u);
}

TEST(PoolsManager, PreloadedInstancesAreFreeNamedAndReusedFirstInFirstOut) {
  Engine::Loop loop;
  Engine::LogCapture log;
  const auto coin = BuildPooledTemplate("Coin");
  PoolsManager& manager = BuildPoolsManager({{Ref(PooledRoot(*coin)), 3}});
  SceneObject& container = *manager.poolsContainer;

  ASSERT_EQ(container.childCount(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const SceneObject& free = container.child(i);
    EXPECT_EQ(free.name(), "Coin_" + std::to_string(i));
    EXPECT_FALSE(free.activeSelf());
    EXPECT_FALSE(PooledOf(free).Used());
    const auto& listener = *free.GetComponent<CountingListener>();
    EXPECT_EQ(listener.resets, 0);  // preloading never hands an instance out
    // The single release comes from being put among the free objects; a listener can therefore see
    // OnRelease before it has ever seen OnReset.
    EXPECT_EQ(listener.releases, 1);
    EXPECT_EQ(listener.awakes, 0);  // born inactive, so never woken
  }
  const auto& pool = PoolOf(manager, *coin);
  EXPECT_EQ(pool.totalObjectsCount, 3);
  EXPECT_EQ(pool.freeObjects.size(), 3u);
  EXPECT_TRUE(pool.usedObjets.empty());

  SceneObject& first = Take(*coin, {});
  SceneObject& second = Take(*coin, {});
  SceneObject& third = Take(*coin, {});
  EXPECT_EQ(first.name(), "Coin_0");
  EXPECT_EQ(second.name(), "Coin_1");
  EXPECT_EQ(third.name(), "Coin_2");

  // The one released earliest comes back first; an empty pool grows by one.
  PoolsManager::ReleaseObject(third);
  PoolsManager::ReleaseObject(first);
  EXPECT_EQ(&Take(*coin, {}), &third);
  EXPECT_EQ(&Take(*coin, {}), &first);
  EXPECT_EQ(Take(*coin, {}).name(), "Coin_3");
  // The four in use are the second one, which was never released, the two taken again, and the new
  // Coin_3.
  EXPECT_EQ(pool.usedObjets.size(), 4u);
  EXPECT_EQ(log.entries().size(), 0u);
}

TEST(PoolsManager, TakenInstanceIsPlacedActivatedAndThenNotified) {
  PoolingStage p;
  // A scale other than 1 is set on the template so that the check at the end can show it survives
  // the move into the container and back out to the stage.
  p.coin->root()->transform().SetLocalScale(glm::vec3(3.0f));
  SceneObject& made = PoolsManager::InstantiatePrefab(*p.coin, Ref(p.stage), glm::vec3(4, 5, 6),
                                                      kZeroRotation, true);
  PoolsManager::ReleaseObject(made);
  // Release moves the object under the container and switches it off. The next take has to undo
  // both, which is why parent and active state are checked again below.
  ASSERT_EQ(made.parent(), p.manager.poolsContainer.Get());
  EXPECT_FALSE(made.activeSelf());

  const auto spin = glm::angleAxis(0.5f, glm::vec3(1, 0, 0));
  EXPECT_EQ(&PoolsManager::InstantiatePrefab(*p.coin, Ref(p.stage), glm::vec3(7, 8, 9), spin, true),
            &made);
  EXPECT_EQ(made.parent(), &p.stage);
  EXPECT_TRUE(made.activeInHierarchy());
  EXPECT_EQ(made.transform().localPosition(), glm::vec3(7, 8, 9));
  EXPECT_NEAR(glm::angle(made.transform().localRotation()), 0.5f, 1e-5f);
  EXPECT_EQ(made.transform().localScale(), glm::vec3(3.0f));
  const auto& listener = *made.GetComponent<CountingListener>();
  // Two resets for two takes: the instance made on demand for the first take is notified just like
  // the reused one.
  EXPECT_EQ(listener.resets, 2);
  EXPECT_EQ(listener.releases, 1);
  EXPECT_TRUE(listener.activeAtLastCall);  // OnReset sees the requested state

  // The all-zero rotation that callers pass reads as no rotation.
  EXPECT_EQ(Take(*p.coin, {}).transform().localRotation(), glm::quat(1, 0, 0, 0));
}

TEST(PoolsManager, InstanceIsBornInTheRequestedStateAndTheTemplateKeepsItsOwn) {
  struct Case {
    bool templateActive;
    bool startActive;
  };
  // Each case differs in what a wrong order would show. With true/false, an instance that copied
  // the template's flag and was switched off afterwards would have woken once, so 0 awakes shows
  // that it was born inactive. With false/true, the template must still be inactive after giving
  // out an active instance.
  for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << c.templateActive << "/" << c.startActive);
    PoolingStage p;
    p.coin->root()->SetActive(c.templateActive);
    SceneObject& made = Take(*p.coin, Ref(p.stage), c.startActive);
    EXPECT_EQ(made.activeSelf(), c.startActive);
    EXPECT_EQ(made.GetComponent<CountingListener>()->awakes, c.startActive ? 1 : 0);
    EXPECT_EQ(p.coin->root()->activeSelf(), c.templateActive);
  }
}

TEST(PoolsManager, ComponentFormWorksFromALiveSceneObjectTemplate) {
  PoolingStage p;
  SceneObject& live = SceneObject::Create("Gem");
  live.AddComponent<PooledObject>();
  auto& listener = live.AddComponent<CountingListener>();

  // Passing a component copies the whole object it sits on and returns the matching component of
  // the copy. The pool is keyed by the id of the source object, here a live one in the scene
  // instead of a template root, and the instance takes its name from it.
  CountingListener& made =
      PoolsManager::InstantiatePrefab(listener, Ref(p.stage), glm::vec3(0), kZeroRotation, true);
  EXPECT_NE(&made, &listener);
  EXPECT_EQ(made.sceneObject().name(), "Gem_0");
  EXPECT_EQ(PooledOf(made.sceneObject()).PoolId(), static_cast<int32_t>(live.Id()));
  EXPECT_EQ(made.resets, 1);
}

TEST(PoolsManager, FaultyReleasesWarnWithTheObjectAndChangeNothing) {
  PoolingStage p;
  SceneObject& made = Take(*p.coin, Ref(p.stage));
  PoolsManager::ReleaseObject(made);
  // The object is already free, so this second release only warns. Were it queued twice, two later
  // takes could receive the same object, hence the check for one free entry and one OnRelease.
  PoolsManager::ReleaseObject(made);
  EXPECT_EQ(p.log.Count(LogLevel::Warning, kNotUsed), 1u);
  EXPECT_EQ(p.log.entries().back().contextId, made.Id());
  EXPECT_EQ(PoolOf(p.manager, *p.coin).freeObjects.size(), 1u);
  EXPECT_EQ(made.GetComponent<CountingListener>()->releases, 1);

  // An instance claiming a pool that does not exist stays where it is.
  SceneObject& stray = SceneObject::Create("stray", Ref(p.stage));
  // Being added to pool -7 makes the stray count as used, so its release gets past the "non used"
  // check and fails at the pool lookup instead.
  stray.AddComponent<PooledObject>().AddToPool(-7);
  PoolsManager::ReleaseObject(stray);
  EXPECT_EQ(p.log.Count(LogLevel::Warning, kNoPool), 1u);
  EXPECT_EQ(p.log.entries().back().contextId, stray.Id());
  EXPECT_EQ(stray.parent(), &p.stage);
  EXPECT_TRUE(stray.activeSelf());
  EXPECT_EQ(p.log.entries().size(), 2u);
  PooledOf(stray).RemoveFromPool();  // so that its end is quiet
}

// The expected order is depth first, parents before children. The inactive CoinPart2 is left out
// along with Hidden below it, although Hidden's own flag is on. The root is the exception: it is
// notified even when it is inactive itself.
TEST(PoolsManager, ListenersOnTheObjectAndItsActiveDescendantsInHierarchyOrder) {
  PoolingStage p;
  // Coin > [CoinPart1 > Deep, CoinPart2 (inactive) > Hidden, CoinPart3, CoinPart4]
  SceneObject& root = *p.coin->root();
  SceneObject::Create("Deep", Ref(root.child(0))).AddComponent<CountingListener>();
  SceneObject::Create("Hidden", Ref(root.child(1))).AddComponent<CountingListener>();
  root.child(1).SetActive(false);

  std::vector<std::string> journal;
  CountingListener::journal = &journal;
  SceneObject& made = Take(*p.coin, Ref(p.stage), false);  // the root itself is inactive
  PoolsManager::ReleaseObject(made);
  // The journal is a static pointer to a local vector, so it has to be cleared before the vector
  // goes out of scope, or listeners in later tests would write to a dead object.
  CountingListener::journal = nullptr;

  const std::vector<std::string> expected{
      "Coin_0:reset",      "CoinPart1:reset",  "Deep:reset",        "CoinPart3:reset",
      "CoinPart4:reset",   "Coin_0:release",   "CoinPart1:release", "Deep:release",
      "CoinPart3:release", "CoinPart4:release"};
  EXPECT_EQ(journal, expected);
  EXPECT_FALSE(made.GetComponent<CountingListener>()->activeAtLastCall);
}

// The Taker sits on Holder's root, so its nested take starts while Holder's three children are
// still waiting for their OnReset. A listener list shared between calls and overwritten by the
// inner one would skip or repeat some of them; exactly one reset on each child, and one on the
// coin, rules that out.
TEST(PoolsManager, ListenerTakingAnotherInstanceDuringItsCallDoesNotDisturbTheRest) {
  PoolingStage p;
  const auto holder = BuildPooledTemplate("Holder", 4);
  holder->root()->AddComponent<Taker>();
  Taker::source = p.coin.get();
  SceneObject& made = Take(*holder, {});
  Taker::source = nullptr;

  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(made.child(i).GetComponent<CountingListener>()->resets, 1);
  // This has to stop the test on failure, since the next line reads element 0.
  ASSERT_EQ(PoolOf(p.manager, *p.coin).usedObjets.size(), 1u);
  EXPECT_EQ(PoolOf(p.manager, *p.coin).usedObjets[0]->GetComponent<CountingListener>()->resets, 1);
}

// Destroying a free instance is a misuse, but it must not reach the next user of the pool.
TEST(PoolsManager, AFreeInstanceGivenADeferredDestroyIsNeverHandedOut) {
  PoolingStage p;
  SceneObject& first = Take(*p.coin, Ref(p.stage));
  PoolsManager::ReleaseObject(first);
  const Ref<SceneObject> doomed(first);
  // The loop defers the destruction, so at the next take the object still exists and is still
  // listed as free. The pool has to pass over it and supply another one.
  Engine::Destroy(first);

  const Ref<SceneObject> next(Take(*p.coin, Ref(p.stage)));
  EXPECT_NE(next.Get(), doomed.Get());
  // The frame carries out the pending destruction. The doomed object goes, while the instance
  // handed out meanwhile stays on the stage and in use.
  p.loop.RunFrame();
  EXPECT_FALSE(doomed.Get());
  ASSERT_TRUE(next.Get());
  EXPECT_EQ(next->parent(), &p.stage);
  EXPECT_TRUE(PooledOf(*next).Used());
}

// Counts that drive allocation are bounded when the asset loads.
TEST(PoolsManager, PreloadCountsOutsideTheirBoundAreRefusedAtLoad) {
  Engine::LogCapture log;
  Toolkit::Pooling::RegisterPoolingTypes();
  Airturn::Test::TempDir dir;
  ASSERT_TRUE(Engine::Assets::SetRoot(dir.path()));
  // Both ends of the range are allowed: 0 and 10000 load, while -1 and 10001 do not. The entry
  // under test is the second in its list, after an empty one, so the error path must name index 1.
  const struct {
    const char* count;
    const char* fault;  // null: it loads
  } cases[] = {
      {"0", nullptr},
      {"10000", nullptr},
      {"10001", "must be from 0 to 10000, not 10001"},
      {"1000000000", "must be from 0 to 10000, not 1000000000"},
      {"-1", "must be from 0 to 10000, not -1"},
  };
  for (const auto& c : cases) {
    dir.Write(
        "M.json",
        std::string(
            R"({"components": [{"type": "PoolsManager", "preloadPrefabs": [{}, {"preloadCount": )") +
            c.count + "}]}]}");
    const auto loaded = Engine::Assets::LoadTemplate("M");
    if (!c.fault) {
      EXPECT_TRUE(loaded) << c.count << ": " << loaded.error;
    } else {
      EXPECT_NE(loaded.error.find("M.json: /components/0/preloadPrefabs/1/preloadCount: " +
                                  std::string(c.fault)),
                std::string::npos)
          << loaded.error;
    }
    // Each case rewrites the same M.json, so the loaded template is dropped to make the next load
    // read the new text.
    Engine::Assets::UnloadAll();
  }
  // The asset root is shared by the whole program, so it is set back for the tests that follow.
  EXPECT_TRUE(Engine::Assets::SetRoot("assets"));
}

// A component kind with a per-file limit of its own, as bodies have.
class PreloadBallast final : public Engine::Behaviour {
  AIRTURN_OBJECT(PreloadBallast, Engine::Behaviour)
 public:
  // Heavy holds two of these, so four instances reach the limit exactly and a fifth makes 10.
  static constexpr std::size_t kMostPerFile = 8;
};

// What the preloads make at start counts against the limits of one file, summed over entries.
TEST(PoolsManager, PreloadsThatWouldOutgrowAFileAreRefusedAtLoad) {
  Engine::LogCapture log;
  Toolkit::Pooling::RegisterPoolingTypes();
  Engine::TypeRegistry::Register<PreloadBallast>();
  Airturn::Test::TempDir dir;
  ASSERT_TRUE(Engine::Assets::SetRoot(dir.path()));
  // Two scene objects an instance; Heavy also holds two limited components.
  dir.Write("Heavy.json", R"({"components": [{"type": "PooledObject"}, {"type": "PreloadBallast"},
                                             {"type": "PreloadBallast"}], "children": [{}]})");
  dir.Write("Light.json", R"({"components": [{"type": "PooledObject"}], "children": [{}]})");
  // Totals run over the entries in order, and the entry that crosses a limit is the one blamed.
  // Heavy 3 and 1 make (3 + 1) * 2 = 8 components and load; 3 and 2 make 10, reported at index 1.
  // Light 2048 makes 4096 scene objects, exactly the limit, while 2000 and 49 make 2049 * 2 =
  // 4098.
  const struct {
    const char* prefab;
    int first, second;
    const char* fault;  // null: it loads
  } cases[] = {
      {"Heavy", 4, 0, nullptr},
      {"Heavy", 5, 0,
       "/components/0/preloadPrefabs/0/preloadCount: the preloads up to here make 10 "
       "PreloadBallast components "
       "(2 per instance), more than the 8 one file may hold"},
      {"Heavy", 3, 1, nullptr},
      {"Heavy", 3, 2,
       "/components/0/preloadPrefabs/1/preloadCount: the preloads up to here make 10 "
       "PreloadBallast components"},
      {"Light", 2048, 0, nullptr},
      {"Light", 2000, 49,
       "/components/0/preloadPrefabs/1/preloadCount: the preloads up to here make 4098 scene "
       "objects (2 per "
       "instance), more than the 4096 one file may hold"},
  };
  for (const auto& c : cases) {
    const std::string entry = std::string(R"({"prefab": "@)") + c.prefab + R"(:PooledObject", )";
    dir.Write("M.json", R"({"components": [{"type": "PoolsManager", "preloadPrefabs": [)" + entry +
                            R"("preloadCount": )" + std::to_string(c.first) + "}, " + entry +
                            R"("preloadCount": )" + std::to_string(c.second) + "}]}]}");
    const auto loaded = Engine::Assets::LoadTemplate("M");
    const std::string what = std::string(c.prefab) + " " + std::to_string(c.first) + "+" +
                             std::to_string(c.second) + ": " + loaded.error;
    if (!c.fault) {
      EXPECT_TRUE(loaded) << what;
    } else {
      EXPECT_FALSE(loaded) << what;
      // The fault is searched for within the message, so a case may give just the beginning of the
      // expected text.
      EXPECT_NE(loaded.error.find("M.json: " + std::string(c.fault)), std::string::npos) << what;
    }
    Engine::Assets::UnloadAll();
  }
  EXPECT_TRUE(Engine::Assets::SetRoot("assets"));
}

}  // namespace
}  // namespace Airturn::Test
