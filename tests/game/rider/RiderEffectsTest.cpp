// What the rider's landings and crash play: a real jump is heard, a hop is not, a paid landing
// always is, and after a win neither a plain landing nor a crash plays.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/flow/CoreDefProvider.h"
#include "game/rider/BikeController.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/rider/RiderEffects.h"
#include "game/rider/Wheel.h"
#include "game/rider/WinHandler.h"
#include "toolkit/fx/FX.h"

namespace Game {
namespace {

class RiderEffectsTest : public ::testing::Test {
 protected:
  RiderEffectsTest() {
    def.bonusRotation = 20;
    def.rotationSteps = {{360, 10}};
    def.deathDuration = 100;
    auto root = Engine::SceneObject::CreateDetached("game");
    root->AddComponent<CoreDefProvider>().coreDef = def;
    // The effect templates: plain (not pooled) objects, so every play leaves an instance.
    for (const char* name : {"Land", "Trick", "Crash"}) {
      Engine::SceneObject& t =
          Engine::SceneObject::Create(name, Engine::Ref<Engine::SceneObject>(*root));
      t.SetActive(false);
      templates.push_back(&t.AddComponent<Toolkit::FX>());
    }
    Engine::SceneObject& p =
        Engine::SceneObject::Create("rider", Engine::Ref<Engine::SceneObject>(*root));
    player = &p.AddComponent<Player>();
    bike = &p.AddComponent<BikeController>();
    wheel = &Engine::SceneObject::Create("wheel", Engine::Ref<Engine::SceneObject>(p))
                 .AddComponent<Wheel>();
    wheel->SetEnabled(false);  // the test says where the ground is
    bike->backWheel = *wheel;
    fatal = &Engine::SceneObject::Create("fatal", Engine::Ref<Engine::SceneObject>(p));
    death = &fatal->AddComponent<PlayerDeathHandler>();
    win = &p.AddComponent<WinHandler>();
    player->bikeController = *bike;
    player->deathHandler = *death;
    player->winHandler = *win;
    effects = &p.AddComponent<RiderEffects>();
    effects->player = *player;
    effects->landFx = *templates[0];
    effects->trickLandFx = *templates[1];
    effects->crashFx = *templates[2];
    ground = &Engine::SceneObject::Create("ground", Engine::Ref<Engine::SceneObject>(*root));
    Engine::SceneObject::Attach(std::move(root), {});
    Frame(0, true);  // the first frame's landing, and the effects subscribe
  }

  void Frame(float pitch, bool onGround) {
    player->transform().SetRotation(glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0)));
    wheel->SetOnGround(onGround);
    loop.RunFrame();
  }
  /// In the air for `frames` frames (1/60 s each), turning by `degrees` in all, then down.
  void Jump(int frames, float degrees = 0) {
    for (int i = 1; i <= frames; ++i) Frame(degrees * float(i) / float(frames), false);
    Frame(0, true);
  }
  /// Instances of the effect named `name` on or below the rider.
  int Played(const char* name) const {
    int n = 0;
    auto count = [&](const Engine::SceneObject& o) {
      for (std::size_t i = 0; i < o.childCount(); ++i) n += o.child(i).name() == name;
    };
    count(player->sceneObject());
    count(*fatal);
    return n;
  }

  Engine::Loop loop;
  Engine::LogCapture log;
  CoreDef def;
  std::vector<Toolkit::FX*> templates;
  Player* player = nullptr;
  BikeController* bike = nullptr;
  Wheel* wheel = nullptr;
  Engine::SceneObject* fatal = nullptr;
  Engine::SceneObject* ground = nullptr;
  PlayerDeathHandler* death = nullptr;
  WinHandler* win = nullptr;
  RiderEffects* effects = nullptr;
};

TEST_F(RiderEffectsTest, AJumpIsHeardAHopIsNotAPaidLandingAlwaysIs) {
  EXPECT_EQ(Played("Land"), 0) << "the first frame's landing";
  Jump(6);  // 0.1 s
  EXPECT_EQ(Played("Land"), 0);
  Jump(30);  // 0.5 s
  EXPECT_EQ(Played("Land"), 1);
  EXPECT_EQ(Played("Trick"), 0);
  Jump(12, 350);  // a short, fast backflip: with the bonus, one paid turn
  EXPECT_EQ(Played("Trick"), 1);
  EXPECT_EQ(Played("Land"), 1);
  death->CheckDeath(*ground);
  EXPECT_EQ(Played("Crash"), 1);
}

TEST_F(RiderEffectsTest, AfterTheWinOnlyAPaidLandingPlays) {
  win->SetWon(true);
  Jump(30);
  EXPECT_EQ(Played("Land"), 0);
  Jump(30, 360);
  EXPECT_EQ(Played("Trick"), 1);
  death->CheckDeath(*ground);
  EXPECT_TRUE(death->Dying());
  EXPECT_EQ(Played("Crash"), 0);
}

}  // namespace
}  // namespace Game
