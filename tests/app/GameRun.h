#pragma once
// The real game scene run headless by the host, with the autoplay bot or a touch script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/GameSystems.h"
#include "app/GameTypes.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/host/PngFile.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Image.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/run/AppController.h"
#include "game/run/Autoplay.h"
#include "game/run/CoreController.h"
#include "tests/support/TestSupport.h"

namespace Airturn::Test {

class GameRun {
 public:
  /// Starts the game scene in `data` with the first seed `seed`; the bot plays when `autoplay`,
  /// as `strategy` says.
  /// `mode` Screenshot renders off-screen (it fails without a display).
  /// `daily` is the level of the day's result as its check at load left it.
  GameRun(const TempDir& data, std::optional<int32_t> seed, bool autoplay,
          Engine::HostMode mode = Engine::HostMode::Headless,
          std::optional<int64_t> day = std::nullopt,
          std::optional<Game::Replay> daily = std::nullopt,
          Game::Autoplay::Strategy strategy = Game::Autoplay::Strategy::Fly)
      : daily_(std::move(daily)) {
    RegisterGameTypes();
    options.day = day;
    options.autoplay = autoplay;
    options.strategy = strategy;
    options.headless = mode == Engine::HostMode::Headless;
    if (seed) {
      options.seed = static_cast<uint32_t>(*seed);
      options.seedGiven = true;
    }
    Engine::HostOptions h;
    h.mode = mode;
    // The test runs the frames itself; a screenshot run still names its picture.
    h.frames = mode == Engine::HostMode::Screenshot ? 1 : 0;
    if (mode == Engine::HostMode::Screenshot) h.screenshot = (data.path() / "shot.png").string();
    h.assets = (SourceDir() / "assets").string();
    h.dataDir = data.path().string();
    h.scene = "scenes/Game";
    h.seed = options.seed;
    h.prepare = [this](Engine::Host& host) { return PrepareGame(host, options, daily_); };
    host = std::make_unique<Engine::Host>(h);
    status = host->Start();
    if (!status) return;
    core = host->loop().scene().FindFirst<Game::CoreController>();
    app = host->loop().scene().FindFirst<Game::AppController>();
    bot = host->loop().FindSystem<Game::Autoplay>();
  }

  Engine::Loop& loop() { return host->loop(); }
  /// Runs frames until `done` holds or `seconds` of game time have passed; true when it held.
  template <class Done>
  bool RunUntil(Done done, double seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      loop().RunFrame();
      if (done()) return true;
    }
    return false;
  }
  /// Runs `seconds` of frames.
  void Wait(double seconds) {
    RunUntil([] { return false; }, seconds);
  }
  /// Holds a finger on the middle of the screen until the rider starts dying (pedalling into the
  /// track and turning over in the air end in a crash), then lifts it; true when it did.
  bool Crash(double seconds) {
    Engine::ScriptedInput& input = *host->scriptedInput();
    input.Down(Engine::Time::unscaledTime() + 0.01, {270, 600});
    const bool crashed = RunUntil(
        [&] {
          const Game::Player* p = core->CurrentPlayer();
          return p && p->deathHandler && p->deathHandler->Dying();
        },
        seconds);
    input.Up(Engine::Time::unscaledTime() + 0.01);
    Wait(0.05);
    return crashed;
  }
  /// Screenshot mode: the scene as it stands, drawn and read back. It is kept as `name`.png in
  /// AIRTURN_SCREENS_DIR when that is set, to be looked at.
  Engine::Image Picture(const std::string& name) {
    Engine::Image image = host->Picture();
    if (const char* keep = std::getenv("AIRTURN_SCREENS_DIR")) {
      const Engine::Status written =
          Engine::WritePngFile(image, std::string(keep) + "/" + name + ".png");
      EXPECT_TRUE(written) << written.error;
    }
    return image;
  }
  bool In(const Game::GameStateType& state) const {
    return core->GameStateMachine.CurrentState() == &state;
  }

  /// The first object named `name` below `under`, depth first; null when there is none.
  static Engine::SceneObject* FindBelow(Engine::SceneObject& under, const std::string& name) {
    for (std::size_t i = 0; i < under.childCount(); ++i) {
      Engine::SceneObject& c = under.child(i);
      if (c.name() == name) return &c;
      if (Engine::SceneObject* found = FindBelow(c, name)) return found;
    }
    return nullptr;
  }

  PlayerOptions options;
  std::unique_ptr<Engine::Host> host;
  Engine::Status status;
  Game::CoreController* core = nullptr;
  Game::AppController* app = nullptr;
  Game::Autoplay* bot = nullptr;

 private:
  std::optional<Game::Replay> daily_;
};

/// The game scene without the bot in a fresh data directory, past its first two frames: the
/// stored level is warmed up and waits for `Go`.
struct WarmScene {
  explicit WarmScene(int32_t seed) : run(data, seed, false) {
    EXPECT_TRUE(run.status) << run.status.error;
    if (run.status) run.loop().RunFrames(2);
  }
  /// The scene's first T, inactive objects included; null when the scene did not load.
  template <class T>
  T* Find() {
    return run.status ? run.loop().scene().FindFirst<T>(true) : nullptr;
  }

  TempDir data;
  GameRun run;
};

}  // namespace Airturn::Test
