// How long a touch takes to reach the bike: the frame order puts the fixed steps before Update,
// so a press read in Update acts from the next frame's steps; one read in FixedUpdate acts at once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/engine/physics/PhysicsScenes.h"
#include "tests/game/rider/BikeFixture.h"

namespace {

using namespace Airturn::Test;

// Holds the bike's pedal while a finger is down, read where the game would read it.
class Pedal final : public Engine::Behaviour {
  AIRTURN_OBJECT(Pedal, Engine::Behaviour)

 public:
  Game::BikeController* controller = nullptr;
  bool inFixedUpdate = false;

  void FixedUpdate() override {
    if (inFixedUpdate) Read();
  }
  void Update() override {
    if (!inFixedUpdate) Read();
  }

 private:
  void Read() { controller->Accelerate = Engine::Input::touchCount() > 0; }
};

// After each physics step: the frame it ran in and the spin it left.
class StepProbe final : public Engine::LoopSystem {
 public:
  explicit StepProbe(Engine::RigidBody& body) : body_(body) {}
  struct Step {
    uint64_t frame;
    float spin;
  };
  std::vector<Step> steps;
  void FixedStep(float) override {
    steps.push_back({Engine::Time::frameCount(), body_.angularVelocity().x});
  }

 private:
  Engine::RigidBody& body_;
};

TEST(InputLatency, APressInFrameNTurnsTheBikeNoLaterThanTheStepsOfFrameNPlusOne) {
  struct Case {
    const char* what;
    float step;
    bool inFixedUpdate;
    uint64_t firstActingFrame;  // of a press delivered in frame 5
  };
  const Case cases[] = {
      {"read in Update, one step a frame", 1.0f / 60, false, 6},
      {"read in Update, two steps a frame", 1.0f / 120, false, 6},
      {"read in FixedUpdate, one step a frame", 1.0f / 60, true, 5},
  };
  constexpr uint64_t kPressFrame = 5;
  for (const Case& c : cases) {
    PhysicsScene scene(1.0 / 60);
    ASSERT_TRUE(scene.layers) << scene.layers.error;
    Engine::Time::SetFixedDeltaTime(c.step);
    Engine::Physics::SetGravity(glm::vec3(0.0f));
    auto script = std::make_unique<Engine::ScriptedInput>();
    // Frame k runs at k/60 s of unscaled time: delivered at the start of frame 5.
    script->Down((kPressFrame - 0.5) / 60.0, {10, 10});
    scene.loop.AddSystem(std::make_unique<Engine::InputSystem>(std::move(script)));

    Game::CoreDef def;
    TuneBike(def.bike);
    // In the air, level: released it turns nose-down slowly, pedalled nose-up hard.
    BikeRig rig = BuildBike(def, {0, 50, 0});
    for (Game::Wheel* w : {rig.back, rig.front}) w->SetEnabled(false);
    // On the rider's root: visited before the bike's controller within a step.
    Pedal& pedal = rig.root->AddComponent<Pedal>();
    pedal.controller = rig.controller;
    pedal.inFixedUpdate = c.inFixedUpdate;
    auto& probe =
        static_cast<StepProbe&>(scene.loop.AddSystem(std::make_unique<StepProbe>(*rig.body)));

    scene.loop.RunFrames(8);
    uint64_t acting = 0;
    float before = 0;
    for (const StepProbe::Step& s : probe.steps) {
      // The pedal in the air is the only negative torque on this bike.
      if (s.spin - before < 0) {
        acting = s.frame;
        break;
      }
      before = s.spin;
    }
    EXPECT_EQ(acting, c.firstActingFrame) << c.what;
  }
}

}  // namespace
