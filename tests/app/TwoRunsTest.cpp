// Two runs of the game scene one after the other in one process: the second starts as the first
// did, whatever the first changed.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Storage.h"
#include "engine/render/Screen.h"
#include "game/run/FirstSeed.h"
#include "tests/support/TestSupport.h"

namespace {

struct Seen {
  std::size_t roots = 0;
  std::size_t liveObjects = 0;
  uint64_t frames = 0;
  glm::vec3 gravityAtStart{0.0f};
  int groundLayer = -1;
  std::string dataDirectory;
  Engine::Ref<Engine::SceneObject> firstRoot;
};

Engine::HostOptions GameRun(const Airturn::Test::TempDir& data, Seen& seen) {
  Engine::HostOptions options;
  options.mode = Engine::HostMode::Headless;
  options.frames = 30;
  options.assets = (Airturn::Test::SourceDir() / "assets").string();
  options.dataDir = data.path().string();
  options.scene = "scenes/Game";
  options.prepare = [&seen](Engine::Host& host) {
    // The same first seed: both runs warm up the same level.
    host.loop().AddSystem(std::make_unique<Game::FirstSeed>(1));
    seen.gravityAtStart = Engine::Physics::gravity();
    return Engine::Status::Ok();
  };
  options.finish = [&seen](Engine::Host& host) {
    Engine::Scene& scene = host.loop().scene();
    seen.roots = scene.rootCount();
    seen.firstRoot = scene.root(0);
    seen.liveObjects = Engine::Object::LiveCount();
    seen.frames = Engine::Time::frameCount();
    seen.groundLayer = Engine::PhysicsLayers::NameToLayer("Ground");
    seen.dataDirectory = Engine::Storage::DataDirectory();
  };
  return options;
}

TEST(TwoRuns, TheSecondRunOfTheGameSceneSeesNothingOfTheFirst) {
  Airturn::RegisterGameTypes();
  const std::size_t liveBefore = Engine::Object::LiveCount();
  Airturn::Test::TempDir data;

  Seen first;
  Engine::HostOptions options = GameRun(data, first);
  options.editor = true;
  const auto prepareGame = options.prepare;
  // What a run may change for itself: settings the next run must not inherit.
  options.prepare = [&](Engine::Host& host) {
    Engine::Physics::SetGravity({0, -1, 0});
    Engine::Screen::SetSize({100, 100});
    Engine::Time::SetFixedDeltaTime(0.01f);
    return prepareGame(host);
  };
  const Engine::Status run1 = Engine::Host::Run(options);
  ASSERT_TRUE(run1) << run1.error;
  ASSERT_GT(first.roots, 0u);

  // Between the runs: nothing of the first is left.
  EXPECT_EQ(Engine::Loop::Current(), nullptr);
  EXPECT_EQ(Engine::PhysicsWorld::Current(), nullptr);
  EXPECT_FALSE(first.firstRoot) << "the first run's objects are gone";
  EXPECT_EQ(Engine::Object::LiveCount(), liveBefore) << "and so are its loaded assets";
  EXPECT_EQ(Engine::RoutineScheduler::Count(), 0u);
  EXPECT_EQ(Engine::Physics::gravity(), glm::vec3(0, -9.81f, 0));
  EXPECT_EQ(Engine::Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(Engine::Screen::size(), glm::ivec2(540, 960));
  EXPECT_EQ(Engine::PhysicsLayers::NameToLayer("Ground"), -1) << "layers come with a run";
  EXPECT_FALSE(Engine::Device::isEditor());
  EXPECT_EQ(Engine::Assets::Root(), "assets");

  Seen second;
  const Engine::Status run2 = Engine::Host::Run(GameRun(data, second));
  ASSERT_TRUE(run2) << run2.error;
  EXPECT_EQ(second.gravityAtStart, glm::vec3(0, -9.81f, 0));
  EXPECT_EQ(second.frames, 30u) << "time starts again";
  EXPECT_EQ(second.roots, first.roots);
  EXPECT_EQ(second.liveObjects, first.liveObjects) << "the same scene, nothing more";
  EXPECT_EQ(second.groundLayer, first.groundLayer);
  EXPECT_EQ(second.dataDirectory, first.dataDirectory);
}

}  // namespace
