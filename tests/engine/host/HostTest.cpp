/*
 * Runs the engine's host through whole runs, headless and in a window, and checks what a game sees
 * at each stage. Options gives the common set-up; the prepare hook, called within Start, adds
 * objects to the scene; RunFrames drives the loop; the finish hook reads results while the scene
 * is still there. Host::Run does all of this in one call, for tests that need only the outcome.
 * User is the probe that notes touches from inside the loop. The hooks pass their findings out
 * through captured locals, which therefore have to outlive the run.
 */
#include "engine/host/Host.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "tests/support/TestSupport.h"

namespace {

// Called for each run, so the type registrations are repeated within one process. The assets
// folder matters even to tests that load no scene: Start reads the physics layers from it and
// fails without them.
Engine::HostOptions Options(Engine::HostMode mode, int frames) {
  Engine::RegisterCoreTypes();
  Engine::RegisterPhysicsTypes();
  Engine::RegisterRenderTypes();
  Engine::HostOptions options;
  options.mode = mode;
  options.frames = frames;
  options.assets = (Airturn::Test::SourceDir() / "assets").string();
  return options;
}

// Writes down the first touch it sees each frame; as the user would through SDL's queue, it
// clicks in frame 1 and closes the window in frame 3 when `sdlUser` is set.
class User final : public Engine::Behaviour {
  AIRTURN_OBJECT(User, Engine::Behaviour)

 public:
  bool sdlUser = false;
  // One entry per Update, so index 0 is frame 1. `positions` grows only in frames with a touch, so
  // the two do not line up: after "-", "Began" the first position belongs to seen[1].
  std::vector<std::string> seen;
  std::vector<glm::vec2> positions;

  void Update() override {
    if (Engine::Input::touchCount() > 0) {
      const Engine::Touch t = Engine::Input::GetTouch(0);
      // Every phase other than Began is written as "held", the ending ones included.
      seen.push_back(t.phase == Engine::TouchPhase::Began ? "Began" : "held");
      positions.push_back(t.position);
    } else {
      seen.push_back("-");
    }
    // Comes after the reading, so a press pushed in frame 1 is first seen in frame 2.
    if (sdlUser) PushSdlEvents();
  }

 private:
  // No button release is pushed, so the press of frame 1 still counts as held in frame 3.
  // SDL_PushEvent copies the event into its queue, which is why a local will do.
  static void PushSdlEvents() {
    const uint64_t frame = Engine::Time::frameCount();
    SDL_Event e{};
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

TEST(Host, HeadlessRunsScriptedInputPhysicsAndThePortraitNullRendererInThatOrder) {
  Engine::HostOptions options = Options(Engine::HostMode::Headless, 3);
  // Set in the hook and read after the run. The object belongs to the scene, so the pointer is
  // good only while `host` lives.
  User* user = nullptr;
  bool finished = false;
  options.prepare = [&](Engine::Host& host) {
    Engine::Loop& loop = host.loop();
    // What the engine put in before the game's turn, and where.
    EXPECT_NE(loop.FindSystem<Engine::InputSystem>(), nullptr);
    EXPECT_NE(loop.FindSystem<Engine::PhysicsWorld>(), nullptr);
    auto* render = loop.FindSystem<Engine::RenderSystem>();
    EXPECT_TRUE(render && dynamic_cast<Engine::NullRenderer*>(&render->renderer()));
    EXPECT_TRUE(render && !render->renderer().readsDrawList()) << "nothing looks at the frames";
    auto* audio = loop.FindSystem<Engine::AudioSystem>();
    EXPECT_TRUE(audio && audio->output() == Engine::AudioOutput::Loopback);
    // A fatal gtest assertion returns no value and cannot be used in a hook that returns a Status.
    // Failing the hook makes Start fail instead, and the ASSERT on it shows the message.
    if (!host.scriptedInput()) return Engine::Status::Fail("headless runs have no script");
    // Frame k runs at k/60 s, so this touch is due in frame 2: "-" first, then "Began", then
    // "held".
    host.scriptedInput()->Down(2.0 / 60.0, {4, 5});
    user = &Engine::SceneObject::Create("user").AddComponent<User>();
    return Engine::Status::Ok();
  };
  options.finish = [&](Engine::Host& host) { finished = host.loop().scene().rootCount() == 1; };
  Engine::Host host(options);
  const Engine::Status started = host.Start();
  ASSERT_TRUE(started) << started.error;
  EXPECT_TRUE(host.RunFrames());
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(finished) << "finish runs while the scene still lives";
  EXPECT_EQ(user->seen, (std::vector<std::string>{"-", "Began", "held"}));
  EXPECT_EQ(user->positions[0], glm::vec2(4, 5));
  // The options leave the size alone, so this is the default one.
  EXPECT_EQ(Engine::Screen::size(), glm::ivec2(540, 960));
}

// Turning audio off does not remove the system: game code still finds it, only with no output
// behind it.
TEST(Host, WithoutAudioVoicesOnlyKeepTime) {
  Engine::HostOptions options = Options(Engine::HostMode::Headless, 1);
  options.audio = false;
  Engine::Host host(options);
  ASSERT_TRUE(host.Start());
  const auto* audio = host.loop().FindSystem<Engine::AudioSystem>();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->output(), Engine::AudioOutput::None);
}

TEST(Host, LoadsTheSceneAfterTheGamesTurn) {
  Engine::HostOptions options = Options(Engine::HostMode::Headless, 1);
  Airturn::Test::TempDir assets;
  // The folder replaces the usual assets, so it needs its own layers file for Start to succeed.
  assets.Write("physics/Layers.json", R"({"type": "PhysicsLayerSettings", "name": "Layers",
                                          "layers": [{"index": 0, "name": "Default"}]})");
  assets.Write("scenes/Two.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
  options.assets = assets.path().string();
  options.scene = "scenes/Two";
  // Neither 0 nor 2, so a hook that never ran shows up in the check below.
  std::size_t rootsWhenPrepared = 99;
  options.prepare = [&](Engine::Host& host) {
    rootsWhenPrepared = host.loop().scene().rootCount();
    return Engine::Status::Ok();
  };
  Engine::Host host(options);
  const Engine::Status started = host.Start();
  ASSERT_TRUE(started) << started.error;
  EXPECT_EQ(rootsWhenPrepared, 0u);
  // Checked before any frame runs: loading the scene is part of Start, just after the hook that
  // saw 0 roots.
  EXPECT_EQ(host.loop().scene().rootCount(), 2u);
  EXPECT_TRUE(host.RunFrames());
  EXPECT_TRUE(host.loop().quitting()) << "the end of a run is the application's quit";
}

TEST(Host, RefusesWhatCannotRunWithAMessage) {
  struct Case {
    const char* what;
    Engine::HostMode mode;
    int frames;
    std::string assets;
    std::string scene;
    // A part of the message that names the cause, not the whole text.
    std::string expected;
  };
  const std::string assets = (Airturn::Test::SourceDir() / "assets").string();
  const std::vector<Case> cases = {
      {"headless without a count", Engine::HostMode::Headless, -1, assets, "", "frame count"},
      {"screenshot of no frame", Engine::HostMode::Screenshot, 0, assets, "", "at least one frame"},
      {"missing scene", Engine::HostMode::Headless, 1, assets, "scenes/Nowhere", "scenes/Nowhere"},
      {"no layers", Engine::HostMode::Headless, 1, assets + "/nowhere", "", "Layers"},
  };
  for (const Case& c : cases) {
    Engine::HostOptions options = Options(c.mode, c.frames);
    options.assets = c.assets;
    options.scene = c.scene;
    bool prepared = false;
    options.prepare = [&](Engine::Host&) {
      prepared = true;
      return Engine::Status::Ok();
    };
    const Engine::Status run = Engine::Host::Run(options);
    EXPECT_FALSE(run) << c.what;
    EXPECT_NE(run.error.find(c.expected), std::string::npos) << c.what << ": " << run.error;
    // The missing scene is left out because scenes load after the hook, which has already run by
    // the time that failure is found.
    if (c.scene.empty()) {
      EXPECT_FALSE(prepared) << c.what << ": refused before the game's turn";
    }
  }
}

TEST(Host, AFailingGameTurnEndsTheRunWithItsMessage) {
  Engine::HostOptions options = Options(Engine::HostMode::Headless, 5);
  options.prepare = [](Engine::Host&) { return Engine::Status::Fail("no bot today"); };
  // Compares the whole text: the host passes the game's message on with nothing added.
  EXPECT_EQ(Engine::Host::Run(options).error, "no bot today");
}

// A headless run of a ball dropped from `height`, summarised after its frames.
Engine::RunSummary DropBall(float height, int frames, int64_t coins = -1) {
  Engine::HostOptions options = Options(Engine::HostMode::Headless, frames);
  options.prepare = [height](Engine::Host&) {
    Engine::SceneObject& ball = Engine::SceneObject::Create("ball");
    ball.transform().SetPosition({0, height, 0});
    ball.AddComponent<Engine::RigidBody>();
    ball.AddComponent<Engine::SphereCollider>();
    return Engine::Status::Ok();
  };
  // The default of -1 adds no figure at all, which differs from a figure of 0.
  if (coins >= 0)
    options.summarize = [coins](Engine::Host&, Engine::RunSummary& s) { s.Add("coins", coins); };
  Engine::RunSummary summary;
  // The host lives only inside Host::Run, so the summary has to be copied out here, before it
  // goes.
  options.finish = [&summary](Engine::Host& host) { summary = host.Summary(); };
  EXPECT_TRUE(Engine::Host::Run(options));
  return summary;
}

// No hash is written down as a constant; runs are compared with each other. Each comparison
// changes one thing from the base run of height 5 and 30 frames, so a hash that ignored that input
// would be caught.
TEST(HostSummary, TheStateHashRepeatsForTheSameRunAndFollowsBodiesFramesAndTheGamesFigures) {
  const Engine::RunSummary run = DropBall(5, 30);
  EXPECT_EQ(run.frames, 30u);
  EXPECT_EQ(run.bodies, 1u);
  EXPECT_EQ(DropBall(5, 30).hash.value(), run.hash.value()) << "bit for bit";
  EXPECT_NE(DropBall(5.001f, 30).hash.value(), run.hash.value()) << "a body's start";
  EXPECT_NE(DropBall(5, 31).hash.value(), run.hash.value()) << "the frame count";
  const Engine::RunSummary withCoins = DropBall(5, 30, 12);
  EXPECT_NE(withCoins.hash.value(), run.hash.value()) << "the game's figures";
  EXPECT_NE(DropBall(5, 30, 13).hash.value(), withCoins.hash.value());
  // The game's figures follow the engine's own fields, and the hash is a quoted string rather than
  // a number.
  EXPECT_EQ(withCoins.ToJsonLine(),
            "{\"frames\":30,\"hash\":\"" + withCoins.hash.Hex() + "\",\"bodies\":1,\"coins\":12}");
}

// EXPECT_DEATH runs its statement in a child process, so the abort does not end the test run. The
// text is a regular expression matched against stderr; [0-9]+ leaves the source line free to move.
TEST(HostDeathTest, ProgrammingErrorsAbortWithWhereAndWhatInEveryBuild) {
  // The build the tests run in defines NDEBUG: the engine's assert stays on regardless.
  Engine::Host host(Options(Engine::HostMode::Headless, 1));
  EXPECT_DEATH(host.loop(),
               "Host.cpp:[0-9]+: assertion failed: loop_: Host::loop before Host::Start");
  Engine::Loop loop;
  EXPECT_DEATH(loop.AddSystem(nullptr), "assertion failed: system: Loop::AddSystem needs a system");
}

TEST(HostWindow, RunsTheLoopInAWindowUntilItIsClosed) {
  // The 10 frames are a backstop: if the close were ignored, the run would still end, and the
  // frame count below would be 10 instead of 4.
  Engine::HostOptions options = Options(Engine::HostMode::Window, 10);
  // Shown: a real display is needed (Xvfb in CI); SDL's off-screen driver is refused.
  options.size = {200, 300};
  User* user = nullptr;
  uint64_t frames = 0;
  options.prepare = [&](Engine::Host& host) {
    EXPECT_EQ(host.scriptedInput(), nullptr) << "the window reads SDL";
    user = &Engine::SceneObject::Create("user").AddComponent<User>();
    user->sdlUser = true;
    return Engine::Status::Ok();
  };
  options.finish = [&](Engine::Host& host) {
    EXPECT_TRUE(host.loop().quitting());
    frames = Engine::Time::frameCount();
  };
  Engine::Host host(options);
  if (const Engine::Status started = host.Start(); !started) {
    // On a machine that is meant to have a display, the variable turns the skip into a failure, so
    // that lost coverage is noticed.
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << started.error;
    GTEST_SKIP() << started.error << "; run under xvfb-run";
  }
  EXPECT_TRUE(host.RunFrames());
  EXPECT_EQ(frames, 4u) << "the close arrives at the start of frame 4";
  ASSERT_NE(user, nullptr);
  // The click is checked only where SDL reports no touch device; the frame count and the screen
  // size are checked everywhere.
  if (SDL_GetNumTouchDevices() == 0) {
    // Frame 4 is left out: a focus loss the X server sends late releases every touch there.
    ASSERT_EQ(user->seen.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(user->seen.begin(), user->seen.begin() + 3),
              (std::vector<std::string>{"-", "Began", "held"}));
    ASSERT_FALSE(user->positions.empty());
    // SDL counts y down from the top: row 10 of 300 becomes 300 - 1 - 10 = 289, and x stays 30.
    EXPECT_EQ(user->positions[0], glm::vec2(30, 289)) << "bottom-left origin";
  }
  EXPECT_EQ(Engine::Screen::size(), glm::ivec2(200, 300));
}

}  // namespace

namespace {

// A bot in view: the window reads the scripted touches, and the mouse goes unread.
TEST(HostWindow, ScriptedInWindowReadsTheScriptNotTheMouse) {
  Engine::HostOptions options = Options(Engine::HostMode::Window, 10);
  options.size = {200, 300};
  options.scriptedInWindow = true;
  User* user = nullptr;
  options.prepare = [&](Engine::Host& host) {
    EXPECT_NE(host.scriptedInput(), nullptr);
    // The EXPECT above does not stop the hook, so the pointer is tested again before use. Time 0
    // makes the touch due from the first frame.
    if (host.scriptedInput()) host.scriptedInput()->Down(0, {50, 60});
    user = &Engine::SceneObject::Create("user").AddComponent<User>();
    user->sdlUser = true;  // presses the mouse at (30, 289), then closes the window
    return Engine::Status::Ok();
  };
  Engine::Host host(options);
  if (const Engine::Status started = host.Start(); !started) {
    if (std::getenv("AIRTURN_REQUIRE_DISPLAY")) FAIL() << started.error;
    GTEST_SKIP() << started.error << "; run under xvfb-run";
  }
  EXPECT_TRUE(host.RunFrames());
  ASSERT_NE(user, nullptr);
  // Needed because the loop below would pass on an empty list.
  ASSERT_FALSE(user->positions.empty()) << "the scripted touch arrives";
  for (const glm::vec2& p : user->positions) EXPECT_EQ(p, glm::vec2(50, 60));
}

}  // namespace
