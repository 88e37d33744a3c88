/*
 * Drives an SdlEventPump through a whole Engine::Loop: events are pushed into SDL's own queue, a
 * frame drains them, and a behaviour logs which application hooks ran and where they fell relative
 * to Update. Whole logs are compared, so a surplus call fails a test as surely as a missing one.
 * Focus and pause state carries over from one frame to the next, which makes the order of the
 * pushed events part of what is tested.
 */
#include "engine/host/sdl/SdlEventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Loop.h"

namespace {

// Writes down the application hooks it gets.
class AppHooks final : public Engine::Behaviour {
  AIRTURN_OBJECT(AppHooks, Engine::Behaviour)

 public:
  std::vector<std::string> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
  void OnApplicationQuit() override { calls.push_back("quit"); }
  void Update() override { calls.push_back("update"); }
};

// The events go through SDL's own queue, pushed as the window system would.
class SdlEventPumpTest : public testing::Test {
 protected:
  SdlEventPumpTest() {
    pump = &static_cast<Engine::SdlEventPump&>(
        loop.AddSystem(std::make_unique<Engine::SdlEventPump>(loop)));
    // SDL's queue belongs to the process, not to this loop, so events left there by start-up or an
    // earlier test would otherwise show up in the hooks' log.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    hooks = &Engine::SceneObject::Create("app").AddComponent<AppHooks>();
    loop.RunFrame();  // Start
    // Drops what the start-up frame logged, its own "update" included, so that each test's
    // expected list starts from nothing.
    hooks->calls.clear();
  }

  // ASSERT_EQ needs a function returning void; a failed push leaves only this helper and the test
  // goes on. SDL_PushEvent returns 1 when the event was queued and 0 when a filter dropped it.
  static void PushWindow(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  static void PushType(SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  Engine::Loop loop;
  Engine::SdlEventPump* pump;
  AppHooks* hooks;
};

TEST_F(SdlEventPumpTest, WindowEventsReachTheHooksBeforeTheFrameUpdates) {
  struct Case {
    std::vector<SDL_WindowEventID> events;
    std::vector<std::string> calls;
  };
  // The rows share one loop and run in order, each starting from the state the row before left.
  // That is why the second FOCUS_GAINED logs nothing, and why MINIMIZED followed by HIDDEN gives a
  // single "pause".
  const Case cases[] = {
      {{SDL_WINDOWEVENT_FOCUS_LOST}, {"blur", "update"}},
      {{SDL_WINDOWEVENT_FOCUS_GAINED}, {"focus", "update"}},
      {{SDL_WINDOWEVENT_FOCUS_GAINED}, {"update"}},  // no change, no call
      {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}, {"pause", "update"}},
      {{SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED}, {"resume", "update"}},
      {{SDL_WINDOWEVENT_HIDDEN}, {"pause", "update"}},
      {{SDL_WINDOWEVENT_RESTORED}, {"resume", "update"}},
      {{SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_MOVED}, {"update"}},
  };
  for (const Case& c : cases) {
    for (SDL_WindowEventID id : c.events) PushWindow(id);
    loop.RunFrame();
    EXPECT_EQ(hooks->calls, c.calls) << "first event " << static_cast<int>(c.events[0]);
    hooks->calls.clear();
  }
}

TEST_F(SdlEventPumpTest, AppBackgroundPausesAndForegroundResumes) {
  PushType(SDL_APP_WILLENTERBACKGROUND);
  loop.RunFrame();
  PushType(SDL_APP_DIDENTERFOREGROUND);
  loop.RunFrame();
  EXPECT_EQ(hooks->calls, (std::vector<std::string>{"pause", "update", "resume", "update"}));
}

TEST_F(SdlEventPumpTest, ClosingQuitsOnceAndEndsTheRun) {
  PushWindow(SDL_WINDOWEVENT_CLOSE);
  PushType(SDL_QUIT);
  // Asks for five frames although one is expected: a single "update" in the log shows that the
  // quit cut the run short.
  loop.RunFrames(5);
  EXPECT_TRUE(loop.quitting());
  // The frame in which the close arrives still finishes; no further frame runs.
  EXPECT_EQ(hooks->calls, (std::vector<std::string>{"quit", "update"}));
}

TEST_F(SdlEventPumpTest, ListenersGetEveryEventInOrder) {
  std::vector<Uint32> seen;
  pump->AddListener([&](const SDL_Event& e) { seen.push_back(e.type); });
  PushType(SDL_KEYDOWN);
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  PushType(SDL_MOUSEMOTION);
  loop.RunFrame();
  EXPECT_EQ(seen, (std::vector<Uint32>{SDL_KEYDOWN, SDL_WINDOWEVENT, SDL_MOUSEMOTION}));
}

}  // namespace
