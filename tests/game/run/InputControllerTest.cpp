// The input routing: the first touch's press, hold and release reach the started state's
// listener; a touch begun in warm-up is followed into the run; a cancelled or vanished touch
// ends the follow with InputCancel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/UISystem.h"
#include "game/run/InputController.h"
#include "tests/engine/ui/UIScenes.h"
#include "tests/game/run/CoreFixture.h"

namespace Game::Test {
namespace {

// Writes down what reaches it, as the rider would take it.
class Recorder final : public IInputsListener {
 public:
  void InputDown(const glm::vec3&) override { calls += "down "; }
  void InputMove(const glm::vec3&) override { calls += "move "; }
  void InputUp() override { calls += "up "; }
  void InputCancel() override { calls += "cancel "; }
  std::string calls;
};

class InputControllerTest : public ::testing::Test {
 protected:
  InputControllerTest() {
    auto source = std::make_unique<Engine::ScriptedInput>();
    script = source.get();
    game.loop.AddSystem(std::make_unique<Engine::InputSystem>(std::move(source)));
    // The UI's event system, so that a press on a control can be told from one on the track.
    game.loop.AddSystem(
        std::make_unique<Engine::RenderSystem>(std::make_unique<Engine::NullRenderer>()));
    Engine::UI::AddUI(game.loop);
    CoreController& core = game.Start();
    router = &core.sceneObject().AddComponent<InputController>();
    router->core = core;
    core.GS_STARTED.getInputsListenerFunc = [this]() -> IInputsListener* { return &rider; };
    core.Warmup(0);
  }
  // The time of the frame `n` frames from now (events are read at the frame's start).
  double In(int n) const { return Engine::Time::unscaledTime() + n / 60.0; }
  void Frames(int n) { game.loop.RunFrames(n); }

  CoreFixture game;
  Engine::ScriptedInput* script = nullptr;
  InputController* router = nullptr;
  Recorder rider;
};

TEST_F(InputControllerTest, PressHoldReleaseInARun) {
  game.controller->Go();
  script->Down(In(1), {100, 200}).Move(In(2), {110, 200}).Up(In(5));
  Frames(6);
  EXPECT_EQ(rider.calls, "down move move move up ");
  EXPECT_FALSE(router->downValid());
}

TEST_F(InputControllerTest, ATouchBegunInWarmupIsFollowedIntoTheRun) {
  script->Down(In(1), {100, 200}).Up(In(4));
  Frames(2);
  EXPECT_TRUE(router->downValid());  // followed, though nobody listens yet
  game.controller->Go();
  Frames(3);
  EXPECT_EQ(rider.calls, "move up ");  // no down: it began before the run
}

TEST_F(InputControllerTest, ASecondFingerIsIgnored) {
  game.controller->Go();
  script->Down(In(1), {100, 200}).Down(In(2), {300, 400}, 1).Up(In(3), 1).Up(In(4));
  Frames(5);
  EXPECT_EQ(rider.calls, "down move move up ");
}

TEST_F(InputControllerTest, ACancelledOrVanishedTouchEndsTheFollow) {
  game.controller->Go();
  script->Down(In(1), {100, 200}).Cancel(In(3));
  Frames(4);
  EXPECT_EQ(rider.calls, "down move cancel ");
  EXPECT_FALSE(router->downValid());
  script->Down(In(1), {100, 200});
  Frames(2);
  EXPECT_EQ(rider.calls, "down move cancel down move ");  // the next press follows anew
}

TEST_F(InputControllerTest, APressOnAControlIsTheControlsNotTheRiders) {
  game.controller->Go();
  // A 200×100 button in the middle of the screen (canvas points are twice the screen's here).
  Engine::UI::Canvas& canvas = Airturn::Test::AddCanvas();
  Airturn::Test::AddImage(canvas.sceneObject(), "Pause", {0, 0}, {200, 100})
      .sceneObject()
      .AddComponent<Engine::UI::PushButton>();
  const glm::vec2 onButton{270, 480}, onTrack{270, 200};
  script->Down(In(1), onButton).Up(In(3));
  Frames(4);
  EXPECT_EQ(rider.calls, "") << "neither the press nor its hold and release";
  EXPECT_FALSE(router->downValid());
  script->Down(In(1), onTrack).Up(In(2));
  Frames(3);
  EXPECT_EQ(rider.calls, "down up ");
}

}  // namespace
}  // namespace Game::Test
