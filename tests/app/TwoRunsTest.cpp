// Two runs of the game scene in one process: one after the other, the second starts as the first
// did, whatever the first changed; alive at once and stepped in turn, each ends as it would alone.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameSystems.h"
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
#include "tests/app/GameRun.h"
#include "tests/support/TestSupport.h"

namespace {

// What one run shows of itself. Gravity is read as the run is prepared, the rest as it finishes,
// while its scene is still there to count. The defaults stay in place if a run never reaches the
// callback.
struct Seen {
  std::size_t roots = 0;
  std::size_t liveObjects = 0;
  uint64_t frames = 0;
  glm::vec3 gravityAtStart{0.0f};
  int groundLayer = -1;
  std::string dataDirectory;
  Engine::Ref<Engine::SceneObject> firstRoot;
};

// Both callbacks hold a reference to `seen`, so it must outlive the Host::Run call that uses these
// options. The data directory is the caller's, so two runs given the same one share what is stored
// there.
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
    // Read before the first frame. In the first run the wrapper has already set (0, -1, 0) by now;
    // only the second run's value is checked.
    seen.gravityAtStart = Engine::Physics::gravity();
    return Engine::Status::Ok();
  };
  options.finish = [&seen](Engine::Host& host) {
    Engine::Scene& scene = host.loop().scene();
    seen.roots = scene.rootCount();
    // A Ref kept past the end of the run: it tests false once its object is gone, which is what
    // the check between the runs relies on.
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
  // Counted after the types are registered, so that objects made by registration would not look
  // like leftovers of the first run.
  const std::size_t liveBefore = Engine::Object::LiveCount();
  Airturn::Test::TempDir data;

  Seen first;
  Engine::HostOptions options = GameRun(data, first);
  options.editor = true;
  // The original callback is copied out before options.prepare is replaced, as the new one has to
  // call it; calling options.prepare there would call itself.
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
  // Without a root in the first run, the empty reference and the equal counts below would prove
  // nothing.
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
  // Equal to options.frames: a counter carried over from the first run would read 60.
  EXPECT_EQ(second.frames, 30u) << "time starts again";
  EXPECT_EQ(second.roots, first.roots);
  EXPECT_EQ(second.liveObjects, first.liveObjects) << "the same scene, nothing more";
  EXPECT_EQ(second.groundLayer, first.groundLayer);
  EXPECT_EQ(second.dataDirectory, first.dataDirectory);
}

// Long enough for the bot to ride, land and draw from the run's random source many times.
constexpr int kTurnFrames = 600;

// The run's summary line with the game's figures: its hash, frames, bodies, level, coins, wins.
std::string EndOf(Airturn::Test::GameRun& run) {
  const Engine::RunContext::Scope scope(run.host->context());
  Engine::RunSummary summary = run.host->Summary();
  Airturn::SummarizeGame(*run.host, summary);
  return summary.ToJsonLine();
}

std::string RunAlone(int32_t seed) {
  Airturn::Test::TempDir data;
  Airturn::Test::GameRun run(data, seed, /*autoplay=*/true);
  EXPECT_TRUE(run.status) << run.status.error;
  if (!run.status) return {};
  run.loop().RunFrames(kTurnFrames);
  return EndOf(run);
}

TEST(TwoRuns, TwoRunsAliveAtOnceAndSteppedInTurnEachEndAsAlone) {
  const std::string alone1 = RunAlone(1), alone2 = RunAlone(2);
  ASSERT_FALSE(alone1.empty());
  ASSERT_NE(alone1, alone2) << "the seeds must part the runs, or a leak could not show";

  Airturn::Test::TempDir data1, data2;
  auto run1 = std::make_unique<Airturn::Test::GameRun>(data1, 1, true);
  auto run2 = std::make_unique<Airturn::Test::GameRun>(data2, 2, true);
  ASSERT_TRUE(run1->status) << run1->status.error;
  ASSERT_TRUE(run2->status) << run2->status.error;
  for (int i = 0; i < kTurnFrames; ++i) {
    run1->loop().RunFrame();
    run2->loop().RunFrame();
  }
  EXPECT_EQ(EndOf(*run1), alone1);
  EXPECT_EQ(EndOf(*run2), alone2);

  // The older run ends first; the newer one goes on in its own context.
  run1.reset();
  run2->loop().RunFrame();
  EXPECT_EQ(Engine::Time::frameCount(), kTurnFrames + 1u);
  EXPECT_EQ(Engine::Loop::Current(), &run2->loop());
  EXPECT_EQ(Engine::Storage::DataDirectory(), data2.path().string());
}

}  // namespace
