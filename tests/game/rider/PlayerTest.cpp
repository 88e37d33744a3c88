// The player: the air rotation across the ±180 wrap, its display cut with the bonus, one landing
// per touchdown with its reward step, input and the death/win rules, pedalling speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/RigidBody.h"
#include "game/flow/CoreDefProvider.h"
#include "game/rider/BikeController.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/rider/Wheel.h"
#include "game/rider/WinHandler.h"

namespace Game {
namespace {

// A player wired to a bike, a wheel, a death handler and a win handler, without physics contacts:
// Frame sets the pitch and the ground state by hand. Each touchdown is recorded through onLand, so
// a test reads results from landings and displays, where equal indexes belong to the same landing.
class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    def.bonusRotation = 20;
    def.rotationSteps = {{360, 10}, {720, 30}};
    // Long enough that a rider set to dying does not go on to die within the few seconds a test
    // runs.
    def.deathDuration = 100;
    auto root = Engine::SceneObject::CreateDetached("game");
    root->AddComponent<CoreDefProvider>().coreDef = def;
    Engine::SceneObject& p =
        Engine::SceneObject::Create("rider", Engine::Ref<Engine::SceneObject>(*root));
    player = &p.AddComponent<Player>();
    bike = &p.AddComponent<BikeController>();
    wheel = &Engine::SceneObject::Create("wheel", Engine::Ref<Engine::SceneObject>(p))
                 .AddComponent<Wheel>();
    wheel->SetEnabled(false);  // the test says where the ground is
    bike->backWheel = *wheel;
    death = &Engine::SceneObject::Create("fatal", Engine::Ref<Engine::SceneObject>(p))
                 .AddComponent<PlayerDeathHandler>();
    win = &p.AddComponent<WinHandler>();
    player->bikeController = *bike;
    player->deathHandler = *death;
    player->winHandler = *win;
    player->pedalAccel = 2;
    player->pedalDecel = 4;
    // The references between the components are set while the tree is still detached, so they are
    // ready when it enters the scene. The move gives up ownership here; from now on the fixture
    // only keeps plain pointers into the scene.
    Engine::SceneObject::Attach(std::move(root), {});
    player->onLand.Subscribe(*win, [this](std::optional<RotationStep> step) {
      landings.push_back(step);
      // The display has to be read inside the callback, since the player clears the air rotation
      // once the landing has been reported.
      displays.push_back(player->CurrentAirRotationDisplay());
    });
  }

  // One frame with the bike at `pitch` degrees (positive nose-up), on the ground or not.
  void Frame(float pitch, bool ground) {
    // A positive turn about +x tips the forward axis +z downwards, so the pitch is negated to make
    // positive mean nose-up.
    player->transform().SetRotation(glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0)));
    wheel->SetOnGround(ground);
    loop.RunFrame();
  }

  Engine::Loop loop;
  Engine::LogCapture log;
  CoreDef def;
  Player* player = nullptr;
  BikeController* bike = nullptr;
  Wheel* wheel = nullptr;
  PlayerDeathHandler* death = nullptr;
  WinHandler* win = nullptr;
  std::vector<std::optional<RotationStep>> landings;
  std::vector<float> displays;
};

TEST_F(PlayerTest, TheFirstGroundedFrameReportsALandingOfZero) {
  // A new player counts as being in the air, so its first frame on the ground is a touchdown with
  // nothing turned and no reward. Other tests open with the same frame, which is why their own
  // landing is the second entry.
  Frame(0, true);
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_FALSE(landings[0].has_value());
  EXPECT_EQ(displays[0], 0);
  Frame(0, true);
  Frame(3, true);
  EXPECT_EQ(landings.size(), 1u);  // staying down reports nothing more
  Frame(3, false);
  Frame(3, true);
  EXPECT_EQ(landings.size(), 2u);  // a one-frame hop is one landing
}

TEST_F(PlayerTest, DeltasWrapAcrossTheBackOfTheTurn) {
  // The raw difference is brought into the half turn either side of zero: 170 to -170 gives -340,
  // and adding 360 makes it 20. From -100 to 60 is 160, still under 180, and stays as it is.
  const struct {
    float from, to, delta;
  } cases[] = {{170, -170, 20}, {-170, 170, -20}, {10, 50, 40}, {-100, 60, 160}};
  for (const auto& c : cases) {
    Frame(0, true);
    Frame(c.from, false);
    // Taken after the frame that reaches the start angle, so the turn from 0 to that angle is not
    // part of the measured change.
    const float before = player->CurrentAirRotation();
    Frame(c.to, false);
    EXPECT_FLOAT_EQ(player->CurrentAirRotation() - before, c.delta) << c.from << " to " << c.to;
  }
  EXPECT_GT(log.CountContaining("deltaR : 20 -  currentAirRotation 0"), 0u);
}

TEST_F(PlayerTest, DisplayCutsToWholeTurnsAfterTheBonus) {
  const struct {
    // The bonus of 20 is added with its sign, then the sum is cut toward zero to whole turns. 345
    // becomes 365 and shows 360, while 339 becomes 359 and shows 0. Nose-down the bonus counts
    // against the rider: -350 becomes -330 and shows 0, and only -380, which becomes -360, shows a
    // full turn.
    float rotation, display;
  } cases[] = {{345, 360}, {339, 0}, {-350, 0}, {-380, -360}, {700, 720}, {0, 0}};
  for (const auto& c : cases) {
    Frame(0, true);
    // Turn in steps of 5 degrees while airborne to reach the rotation.
    const int steps = static_cast<int>(std::ceil(std::fabs(c.rotation) / 5));
    for (int i = 1; i <= steps; ++i) {
      // Small steps keep each change far below 180 degrees, where the direction of a turn would be
      // ambiguous. The minimum trims the last step: 339 needs 68 steps, and the last would
      // otherwise reach 340. With a rotation of 0 the loop does not run.
      const float r = std::copysign(std::min(5.0f * i, std::fabs(c.rotation)), c.rotation);
      // The remainder folds the running total into the range -180 to 180, as a real pitch would
      // be: 345 is passed as -15.
      Frame(std::remainder(r, 360.0f), false);
    }
    ASSERT_NEAR(player->CurrentAirRotation(), c.rotation, 1e-3f);
    EXPECT_EQ(player->CurrentAirRotationDisplay(), c.display) << c.rotation;
  }
}

TEST_F(PlayerTest, ALandingReportsItsStepWhileTheRotationIsStillReadable) {
  Frame(0, true);
  // 72 steps of 5 degrees add up to 360. With the bonus that is 380, cut to 360, which earns the
  // first reward step of 10 coins.
  for (int i = 1; i <= 72; ++i) Frame(std::remainder(5.0f * i, 360.0f), false);  // one turn
  Frame(0, true);
  ASSERT_EQ(landings.size(), 2u);
  ASSERT_TRUE(landings[1].has_value());
  EXPECT_EQ(landings[1]->coins, 10);
  EXPECT_EQ(displays[1], 360);  // read during the callback
  EXPECT_EQ(player->CurrentAirRotation(), 0);
  EXPECT_EQ(log.Count(Engine::LogLevel::Info, "== Land : rotation 360"), 1u);
}

TEST_F(PlayerTest, WhileDyingTheTrackerFreezes) {
  Frame(0, true);
  Frame(40, false);
  Frame(80, false);
  death->SetDying(true);
  Frame(120, false);
  // Touching down while dying neither reports a landing nor clears the rotation, so the 80 degrees
  // reached before dying remain.
  Frame(0, true);
  EXPECT_EQ(landings.size(), 1u);
  EXPECT_FLOAT_EQ(player->CurrentAirRotation(), 80);
}

TEST_F(PlayerTest, OnlyAStartedLivingUnwonRiderCanDieFromATouch) {
  EXPECT_FALSE(death->CanDie);
  player->InputDown({});
  EXPECT_TRUE(bike->Accelerate);
  EXPECT_FALSE(death->CanDie);  // not started
  player->InputUp();
  EXPECT_FALSE(bike->Accelerate);
  player->Go();
  player->InputDown({});
  EXPECT_TRUE(death->CanDie);
  player->InputCancel();
  EXPECT_FALSE(bike->Accelerate);
  // Cleared by hand, because the press after Go left it true. Only then does the check below show
  // that a press after the win does not set it again.
  death->CanDie = false;
  win->DidWin();
  player->InputDown({});
  EXPECT_FALSE(death->CanDie);  // after a win
  EXPECT_FALSE(bike->enabled());
}

TEST_F(PlayerTest, AWinPaysTheRotationInProgressAsALanding) {
  Frame(0, true);
  for (int i = 1; i <= 70; ++i) Frame(std::remainder(5.0f * i, 360.0f), false);  // 350 + 20 bonus
  // The wheel is still off the ground here, so the second landing comes from the win itself. 350
  // degrees plus the bonus make 370, shown as 360.
  win->DidWin();
  ASSERT_EQ(landings.size(), 2u);
  EXPECT_EQ(displays[1], 360);
}

TEST_F(PlayerTest, PedallingFollowsTheForwardSpeedAndDecaysToZero) {
  Engine::RigidBody& body = player->sceneObject().AddComponent<Engine::RigidBody>();
  player->body = body;
  player->maxPedalSpeed = 10;
  body.SetVelocity({0, 0, 5});  // half the full-pedalling speed, forward
  player->InputDown({});
  // The target is forward speed over maxPedalSpeed, 5 / 10 = 0.5. At pedalAccel 2 it is reached
  // after about a quarter of a second, and the remaining frames show that it holds there.
  for (int i = 0; i < 60; ++i) Frame(0, true);  // 2/s for a second would pass 0.5
  EXPECT_FLOAT_EQ(player->PedalSpeed(), 0.5f);
  player->InputUp();
  Frame(0, true);
  const float dt = Engine::Time::deltaTime();
  EXPECT_NEAR(player->PedalSpeed(), 0.5f - 4 * dt, 1e-5f) << "falls at pedalDecel";
  // From 0.5 at 4 a second, zero is reached in about eight frames; the rest would expose a value
  // that goes on below it.
  for (int i = 0; i < 60; ++i) Frame(0, true);
  EXPECT_EQ(player->PedalSpeed(), 0.0f) << "stops at 0, not below";
  // Riding backward with the finger down wants no pedalling either.
  player->InputDown({});
  // Ten frames at 2 a second bring the pedalling to about a third, enough to see one frame of
  // slowing at pedalDecel after the velocity is reversed.
  for (int i = 0; i < 10; ++i) Frame(0, true);
  const float rolling = player->PedalSpeed();
  ASSERT_GT(rolling, 0);
  body.SetVelocity({0, 0, -5});
  Frame(0, true);
  EXPECT_NEAR(player->PedalSpeed(), std::max(0.0f, rolling - 4 * dt), 1e-5f);
  for (int i = 0; i < 30; ++i) Frame(0, true);
  EXPECT_EQ(player->PedalSpeed(), 0.0f);
}

TEST_F(PlayerTest, AirParticlesRunInTheAirAndLandingParticlesPlayAtEachLanding) {
  const auto emitter = [&](const char* name) -> Engine::ParticleEmitter& {
    auto& e =
        Engine::SceneObject::Create(name, Engine::Ref<Engine::SceneObject>(player->sceneObject()))
            .AddComponent<Engine::ParticleEmitter>();
    // Stopped at creation, so that an emitter found playing later was started by the player.
    e.Stop();
    return e;
  };
  Engine::ParticleEmitter& air = emitter("air");
  Engine::ParticleEmitter& land = emitter("land");
  player->airParticles = {air};
  player->landParticles = {land};
  Frame(0, true);  // the first grounded frame is a landing
  EXPECT_TRUE(land.IsPlaying());
  EXPECT_FALSE(air.IsPlaying());
  // Stopped by hand, so that the next landing has to start it again to be seen.
  land.Stop();
  Frame(10, false);
  EXPECT_TRUE(air.IsPlaying());
  EXPECT_FALSE(land.IsPlaying());
  Frame(10, true);
  EXPECT_FALSE(air.IsPlaying()) << "stopped on touching down";
  EXPECT_TRUE(land.IsPlaying());
  Frame(10, false);
  ASSERT_TRUE(air.IsPlaying());
  death->SetDying(true);
  Frame(20, false);
  EXPECT_FALSE(air.IsPlaying()) << "no trail once dying";
}

TEST_F(PlayerTest, DeathDisablesTheWinHandler) {
  // Raises the callback directly, with no dying phase and no frame run. The player must therefore
  // already be listening once the fixture has been built.
  death->OnDie();
  EXPECT_FALSE(win->enabled());
}

}  // namespace
}  // namespace Game
