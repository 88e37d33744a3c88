// The ghost of a level's best run rides beside the player when the level is played again: drawn
// parts only, posed from the run's replay, and play is the same with it as without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/AtomicWriter.h"
#include "engine/platform/Storage.h"
#include "engine/render/MeshRenderer.h"
#include "game/replay/GhostRider.h"
#include "game/replay/ReplayShelf.h"
#include "game/ui/UIMainMenu.h"
#include "tests/app/GameRun.h"

namespace Airturn::Test {
namespace {

// Copies the replays of a data directory where the bot won level 0 into `data`.
void WonLevelZeroInto(const TempDir& data) {
  TempDir first;
  {
    GameRun run(first, 3, true);
    ASSERT_TRUE(run.status) << run.status.error;
    ASSERT_TRUE(run.RunUntil([&] { return run.In(run.core->GS_WON); }, 60));
    run.loop().RunFrame();
    Engine::Storage::Writer().Flush();
  }
  std::filesystem::copy(first.path() / "replays", data.path() / "replays");
}

// The bot's second go at level 0; where the ghost's root was after each second, and the rider.
struct Ride {
  std::vector<glm::vec3> ghost;
  std::vector<glm::vec3> rider;
  bool ghostDrawsOnly = true;
};

Ride RideAgain(bool ghosts) {
  TempDir data;
  WonLevelZeroInto(data);
  Ride ride;
  GameRun run(data, 3, true);
  EXPECT_TRUE(run.status) << run.status.error;
  Game::GhostRider::SetEnabled(ghosts);
  run.app->Restart();  // a warm-up that reads the switch
  const Game::GhostRider* rider = run.loop().FindSystem<Game::GhostRider>();
  for (int second = 0; second < 6 && rider; ++second) {
    run.Wait(1);
    if (Engine::SceneObject* g = rider->ghost()) {
      ride.ghost.push_back(g->transform().position());
      std::vector<Engine::RigidBody*> bodies;
      g->GetComponentsInChildren<Engine::RigidBody>(bodies, true);
      std::vector<Engine::MeshRenderer*> drawn;
      g->GetComponentsInChildren<Engine::MeshRenderer>(drawn, true);
      ride.ghostDrawsOnly = ride.ghostDrawsOnly && bodies.empty() && drawn.size() > 10 &&
                            drawn.front()->color.a < 0.5f;
    }
    if (const Game::Player* p = run.core->CurrentPlayer())
      ride.rider.push_back(p->transform().position());
  }
  return ride;
}

TEST(Ghost, TheBestRunRidesAgainTranslucentAndPlayIsTheSameWithoutIt) {
  const Ride with = RideAgain(true);
  ASSERT_EQ(with.ghost.size(), 6u) << "a ghost rides level 0, won before";
  EXPECT_TRUE(with.ghostDrawsOnly) << "no bodies, translucent parts";
  EXPECT_GT(with.ghost.back().z - with.ghost.front().z, 20.0f) << "it rides along the track";
  const Ride without = RideAgain(false);
  EXPECT_TRUE(without.ghost.empty()) << "switched off";
  EXPECT_EQ(with.rider, without.rider) << "the ghost changes nothing in play";
}

TEST(Ghost, TheMainMenuSwitchTurnsGhostsOffAndItIsRemembered) {
  TempDir data;
  for (const bool on : {false, true}) {
    {
      GameRun run(data, 3, false);
      ASSERT_TRUE(run.status) << run.status.error;
      run.loop().RunFrames(2);
      Game::UIMainMenu* menu = run.loop().scene().FindFirst<Game::UIMainMenu>(true);
      ASSERT_TRUE(menu && menu->ghostsToggle) << "the main menu has the switch";
      menu->ghostsToggle->SetIsOn(on);
      EXPECT_EQ(Game::GhostRider::Enabled(), on);
    }
    GameRun again(data, 3, false);
    ASSERT_TRUE(again.status) << again.status.error;
    again.loop().RunFrames(2);
    EXPECT_EQ(Game::GhostRider::Enabled(), on) << "remembered";
    const Game::UIMainMenu* menu = again.loop().scene().FindFirst<Game::UIMainMenu>(true);
    ASSERT_TRUE(menu && menu->ghostsToggle);
    EXPECT_EQ(menu->ghostsToggle->isOn, on) << "and shown";
  }
}

}  // namespace
}  // namespace Airturn::Test
