/*
 * Runs the loop in a hidden SDL window and feeds it a mouse press and a close request through
 * SDL's own event queue. A behaviour in the scene both pushes the events and records the touches
 * that come back, so the test covers the path from SDL event to engine input. An event pushed
 * during one frame is seen in the next.
 */
#include "engine/render/gl/RunWindowed.h"

#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace {

// Acts as the user would through SDL's queue: clicks in frame 1, closes the window in frame 3;
// writes down the first touch it sees each frame.
class User final : public Engine::Behaviour {
  AIRTURN_OBJECT(User, Engine::Behaviour)

 public:
  // Gets one entry a frame, while positions grows only in frames with a touch, so the same index
  // does not mean the same frame in both.
  std::vector<std::string> seen;
  std::vector<glm::vec2> positions;

  void Update() override {
    const uint64_t frame = Engine::Time::frameCount();
    if (Engine::Input::touchCount() > 0) {
      const Engine::Touch t = Engine::Input::GetTouch(0);
      seen.push_back(t.phase == Engine::TouchPhase::Began ? "Began" : "held");
      positions.push_back(t.position);
    } else {
      seen.push_back("-");
    }
    SDL_Event e{};
    // No release is ever pushed, so the touch stays held until the window closes.
    if (frame == 1) {
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 30;
      e.button.y = 10;
      SDL_PushEvent(&e);
    } else if (frame == 3) {
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    }
  }
};

TEST(RunWindowed, RunsTheLoopInAWindowUntilItIsClosed) {
  Engine::Loop loop;
  User& user = Engine::SceneObject::Create("user").AddComponent<User>();
  Engine::WindowOptions options;
  options.width = 200;
  options.height = 300;
  options.hidden = true;
  // A result that holds a value is the reason the window could not be run.
  if (auto failure = Engine::RunWindowed(loop, options, 10)) {
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << *failure;
    GTEST_SKIP() << *failure << "; run under xvfb-run";
  }
  EXPECT_TRUE(loop.quitting());
  EXPECT_EQ(Engine::Time::frameCount(), 4u) << "the close arrives at the start of frame 4";
  // The touch checks are made only where SDL reports no touch device.
  if (SDL_GetNumTouchDevices() == 0) {
    EXPECT_EQ(user.seen, (std::vector<std::string>{"-", "Began", "held", "held"}));
    ASSERT_FALSE(user.positions.empty());
    // SDL counts y from the top, so 10 becomes 300 - 1 - 10 = 289.
    EXPECT_EQ(user.positions[0], glm::vec2(30, 289)) << "bottom-left origin";
  }
  EXPECT_EQ(Engine::Screen::size(), glm::ivec2(200, 300));
}

}  // namespace
