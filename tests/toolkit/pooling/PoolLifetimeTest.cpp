/*
 * Covers how pooled instances end: released in bulk or after a delay, cleared on quitting,
 * destroyed with the manager, or destroyed behind its back. Most tests build a PoolingStage, take
 * coins from it and then read the pool's free and used lists. The captured log matters as much as
 * the lists, because the regular ways out must be silent while a stray destruction warns once.
 * Template preloading and saving the current counts as preloads are checked too.
 */
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/toolkit/pooling/PoolingScenes.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Airturn::Test {
namespace {

using Engine::LogLevel;
using Engine::Ref;
using Engine::SceneObject;
using Toolkit::Pooling::PoolsManager;

TEST(PoolLifetime, ManagerMadeFromATemplatePreloadsIntoItsOwnContainer) {
  Engine::Loop loop;
  const auto coin = BuildPooledTemplate("Coin");
  auto root = SceneObject::CreateDetached("Managers");
  auto& authored = root->AddComponent<PoolsManager>();
  // The container belongs to the template's own tree, so the reference has to be redirected on
  // instantiation: the manager made must point at its own child and put its two preloaded coins
  // there.
  authored.poolsContainer = SceneObject::Create("Pools", Ref(*root));
  authored.preloadPrefabs = {{Ref(PooledRoot(*coin)), 2}};
  const Engine::Template managers(std::move(root));

  SceneObject& made = Engine::Instantiate(managers);
  const auto& manager = *made.GetComponent<PoolsManager>();
  EXPECT_EQ(PoolsManager::Instance(), &manager);
  EXPECT_EQ(manager.poolsContainer.Get(), &made.child(0));
  EXPECT_EQ(made.child(0).childCount(), 2u);
  EXPECT_EQ(PoolOf(manager, *coin).freeObjects.size(), 2u);
}

TEST(PoolLifetime, ReleaseAllPooledChildrenReachesInactiveAndNestedOnesOnly) {
  PoolingStage p;
  SceneObject& active = Take(*p.coin, Ref(p.stage));
  SceneObject& inactive = Take(*p.coin, Ref(p.stage), false);
  // Sits below a child of another pooled object. It has to return to the container itself and not
  // travel there inside `active`.
  SceneObject& nested = Take(*p.coin, Ref(active.child(0)));
  SceneObject& plain = SceneObject::Create("plain", Ref(p.stage));
  SceneObject& alreadyFree = Take(*p.coin, Ref(p.stage));
  PoolsManager::ReleaseObject(alreadyFree);

  PoolsManager::ReleaseAllPooledChildren(p.stage);
  p.loop.RunFrame();
  for (const SceneObject* o : {&active, &inactive, &nested, &alreadyFree}) {
    EXPECT_FALSE(PooledOf(*o).Used()) << o->name();
    EXPECT_EQ(o->parent(), p.manager.poolsContainer.Get()) << o->name();
  }
  EXPECT_EQ(plain.parent(), &p.stage);  // only pooled objects are its business
  // Still 1: an object that is already free is not released a second time by the sweep.
  EXPECT_EQ(alreadyFree.GetComponent<CountingListener>()->releases, 1);
  EXPECT_EQ(PoolOf(p.manager, *p.coin).freeObjects.size(), 4u);
  EXPECT_EQ(p.log.entries().size(), 0u);
}

TEST(PoolLifetime, DelayReleaseObjectWaitsForGameTime) {
  PoolingStage p;
  SceneObject& made = Take(*p.coin, Ref(p.stage));
  p.manager.StartRoutine(PoolsManager::DelayReleaseObject(Ref(made), 0.5f));
  Engine::Time::SetTimeScale(0.5f);  // 0.5 s of game time take 1 s of frames
  // At 60 frames per second and half speed, 57 frames give 57 / 60 * 0.5 = 0.475 s, just short of
  // the delay; the 6 frames below bring it to 0.525 s.
  p.loop.RunFrames(57);              // 0.475 s of game time
  EXPECT_TRUE(PooledOf(made).Used());
  p.loop.RunFrames(6);  // 0.525 s
  EXPECT_FALSE(PooledOf(made).Used());
  Engine::Time::SetTimeScale(1.0f);
}

TEST(PoolLifetime, DelayReleaseObjectOfAnObjectGoneMeanwhileDoesNothing) {
  PoolingStage p;
  SceneObject& plain = SceneObject::Create("plain");
  p.manager.StartRoutine(PoolsManager::DelayReleaseObject(Ref(plain), 0.1f));
  // Destroyed before the 0.1 s are over, so the waiting routine finds an empty reference when it
  // resumes. Ten frames run past that moment.
  Engine::DestroyImmediate(plain);
  p.loop.RunFrames(10);
  EXPECT_EQ(p.log.entries().size(), 0u);
}

TEST(PoolLifetime, QuittingClearsEveryInstanceQuietlyAndKeepsThePools) {
  PoolingStage p;
  SceneObject& used = Take(*p.coin, Ref(p.stage));
  SceneObject& free = Take(*p.coin, Ref(p.stage));
  PoolsManager::ReleaseObject(free);
  const Ref<SceneObject> usedRef(used), freeRef(free);
  p.loop.RunFrame();  // the quit notice goes to started components

  p.loop.Quit();
  p.loop.RunFrame();
  EXPECT_FALSE(usedRef);
  EXPECT_FALSE(freeRef);
  // The pool's entry itself must outlive the quit, since PoolOf looks it up with at(), which
  // throws when the key is absent.
  const auto& pool = PoolOf(p.manager, *p.coin);
  EXPECT_EQ(pool.totalObjectsCount, 0);
  EXPECT_TRUE(pool.freeObjects.empty());
  EXPECT_TRUE(pool.usedObjets.empty());
  EXPECT_EQ(p.log.entries().size(), 0u);
  EXPECT_EQ(Take(*p.coin, {}).name(), "Coin_0");  // numbering starts again
}

TEST(PoolLifetime, DestroyingTheManagerDestroysItsInstancesQuietly) {
  PoolingStage p;
  const Ref<SceneObject> used(Take(*p.coin, Ref(p.stage)));
  SceneObject& released = Take(*p.coin, Ref(p.stage));
  PoolsManager::ReleaseObject(released);
  const Ref<SceneObject> free(released);

  // The used coin hangs below `stage`, outside the manager's tree, so it does not go merely as a
  // child of the manager: it has to be destroyed through its pool.
  Engine::DestroyImmediate(p.manager.sceneObject());
  p.loop.RunFrame();
  EXPECT_FALSE(used);
  EXPECT_FALSE(free);
  EXPECT_EQ(PoolsManager::Instance(), nullptr);
  EXPECT_EQ(p.log.entries().size(), 0u);
}

TEST(PoolLifetime, SaveCurrentToPreloadingListsEveryPoolWithItsCount) {
  PoolingStage p;
  const auto gem = BuildPooledTemplate("Gem");
  Take(*p.coin, {});
  PoolsManager::ReleaseObject(Take(*p.coin, {}));
  Take(*p.coin, {});  // reuses the released one: still two made
  Take(*gem, {});
  // This entry must not survive: the list is made anew from the pools, so Gem ends with its real
  // count of 1 and not 9, and does not appear twice.
  p.manager.preloadPrefabs.push_back({Ref(PooledRoot(*gem)), 9});

  p.manager.SaveCurrentToPreloading();
  ASSERT_EQ(p.manager.preloadPrefabs.size(), 2u);
  EXPECT_EQ(p.manager.preloadPrefabs[0].prefab.Get(), &PooledRoot(*p.coin));
  EXPECT_EQ(p.manager.preloadPrefabs[0].preloadCount, 2);
  EXPECT_EQ(p.manager.preloadPrefabs[1].prefab.Get(), &PooledRoot(*gem));
  EXPECT_EQ(p.manager.preloadPrefabs[1].preloadCount, 1);
}

// Destroying an instance behind the pool's back warns, and the pool forgets it: no later take,
// release or clear reaches it.
TEST(PoolLifetime, InstanceDestroyedWhileTiedToItsPoolWarnsAndLeavesThePool) {
  // Two independent choices give the four cases: whether the victim is free or in use, and whether
  // it is destroyed at once or at the end of a frame. Each case gets a fresh stage, so the victim
  // is Coin_0 every time.
  struct Case {
    const char* name;
    bool releasedFirst;
    bool deferred;
  };
  for (const Case c :
       {Case{"free, at once", true, false}, Case{"used, at once", false, false},
        Case{"free, end of frame", true, true}, Case{"used, end of frame", false, true}}) {
    SCOPED_TRACE(c.name);
    PoolingStage p;
    SceneObject& victim = Take(*p.coin, Ref(p.stage));
    SceneObject& survivor = Take(*p.coin, Ref(p.stage));
    if (c.releasedFirst) PoolsManager::ReleaseObject(victim);
    PoolsManager::ReleaseObject(survivor);
    const Ref<SceneObject> victimRef(victim);
    if (c.deferred) {
      Engine::Destroy(victim);
      p.loop.RunFrame();
    } else {
      Engine::DestroyImmediate(victim);
    }
    ASSERT_FALSE(victimRef);

    EXPECT_EQ(p.log.Count(LogLevel::Warning,
                          "Pooled object Coin_0destroyed whereas not ready. You should not "
                          "destroy a pooled , but use the PoolsManager"),
              1u);
    EXPECT_EQ(p.log.entries().size(), 1u);
    const auto& pool = PoolOf(p.manager, *p.coin);
    EXPECT_EQ(pool.freeObjects.size(), 1u);
    EXPECT_TRUE(pool.usedObjets.empty());
    // The survivor is the one free object left, so this take must return it. With the free list
    // empty again, the next take makes a new instance, and it is named Coin_2, not a second
    // Coin_1.
    EXPECT_EQ(&Take(*p.coin, {}), &survivor);
    EXPECT_EQ(Take(*p.coin, {}).name(), "Coin_2");
    p.loop.RunFrame();
    p.loop.Quit();
    p.loop.RunFrame();
    // Still the one warning from before: clearing the pool on quitting must not reach the victim
    // again or warn about the others.
    EXPECT_EQ(p.log.entries().size(), 1u);
  }
}

}  // namespace
}  // namespace Airturn::Test
