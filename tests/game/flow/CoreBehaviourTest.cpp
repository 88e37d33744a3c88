/*
 * Checks how a CoreBehaviour comes by its definition: its own if it has one, otherwise that of the
 * nearest CoreDefProvider, searched from its own object upwards. A definition once found is kept,
 * while an empty result is not, so the next read searches again. Each test builds a small object
 * tree and counts the warnings in the captured log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "game/flow/CoreBehaviour.h"
#include "game/flow/CoreDefProvider.h"

namespace Game {
namespace {

constexpr const char* kNoProvider = "CoreBehaviour should be a child of its CoreDefProvider";

class Reader final : public CoreBehaviour {
  AIRTURN_OBJECT(Reader, CoreBehaviour)

 public:
  // The parameter type is written Game::CoreDef because inside the class the plain name CoreDef
  // finds the inherited accessor.
  void Author(const Game::CoreDef& def) { coreDef = def; }
};

// Members are destroyed in reverse order: the definitions go first, then the log capture, and the
// loop last.
class CoreBehaviourTest : public ::testing::Test {
 protected:
  Engine::Loop loop;
  Engine::LogCapture log;
  CoreDef def, other;
};

TEST_F(CoreBehaviourTest, FindsTheNearestProviderAndKeepsItsDefinition) {
  auto& root = Engine::SceneObject::Create("root");
  root.AddComponent<CoreDefProvider>().coreDef = other;
  auto& mid = Engine::SceneObject::Create("mid", root);
  auto& provider = mid.AddComponent<CoreDefProvider>();
  provider.coreDef = def;
  auto& leaf = Engine::SceneObject::Create("leaf", mid);
  auto& deep = Engine::SceneObject::Create("deep", leaf).AddComponent<Reader>();
  // Sits on the same object as the provider, so the search has to include the component's own
  // object.
  auto& onProviderObject = mid.AddComponent<Reader>();

  EXPECT_EQ(deep.CoreDef(), &def);
  EXPECT_EQ(onProviderObject.CoreDef(), &def);
  provider.coreDef = other;
  EXPECT_EQ(deep.CoreDef(), &def);  // cached on first read
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

// A failed search is not remembered, so two reads give two warnings, the latest carrying the
// reader's id as its context.
TEST_F(CoreBehaviourTest, WithoutProviderWarnsOnEveryRead) {
  auto& parent = Engine::SceneObject::Create("parent");
  auto& reader = Engine::SceneObject::Create("reader", parent).AddComponent<Reader>();
  EXPECT_EQ(reader.CoreDef(), nullptr);
  EXPECT_EQ(reader.CoreDef(), nullptr);
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning, kNoProvider), 2u);
  EXPECT_EQ(log.entries().back().contextId, reader.Id());
}

// A provider that holds no definition gives null but no warning, as the warning is for a missing
// provider only.
TEST_F(CoreBehaviourTest, EmptyProviderIsSearchedAgainOnTheNextRead) {
  auto& root = Engine::SceneObject::Create("root");
  auto& provider = root.AddComponent<CoreDefProvider>();
  auto& reader = Engine::SceneObject::Create("reader", root).AddComponent<Reader>();
  EXPECT_EQ(reader.CoreDef(), nullptr);
  provider.coreDef = def;
  EXPECT_EQ(reader.CoreDef(), &def);
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(CoreBehaviourTest, OwnDefinitionNeedsNoProvider) {
  auto& root = Engine::SceneObject::Create("root");
  root.AddComponent<CoreDefProvider>().coreDef = other;
  auto& reader = Engine::SceneObject::Create("reader", root).AddComponent<Reader>();
  reader.Author(def);
  EXPECT_EQ(reader.CoreDef(), &def);
  // With no provider above it, a search from here would log the warning, so the zero count shows
  // that none took place.
  auto& lone = Engine::SceneObject::Create("lone").AddComponent<Reader>();
  lone.Author(def);
  EXPECT_EQ(lone.CoreDef(), &def);
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(CoreBehaviourTest, DestroyedDefinitionIsLookedUpAgain) {
  auto& root = Engine::SceneObject::Create("root");
  auto& provider = root.AddComponent<CoreDefProvider>();
  auto& reader = Engine::SceneObject::Create("reader", root).AddComponent<Reader>();
  {
    CoreDef gone;
    provider.coreDef = gone;
    // This read caches gone, which dies with the block. The cached reference must then count as
    // empty, or the next read would return a dangling pointer.
    EXPECT_EQ(reader.CoreDef(), &gone);
  }
  provider.coreDef = def;
  EXPECT_EQ(reader.CoreDef(), &def);
}

}  // namespace
}  // namespace Game
