#pragma once
// The real game scene run headless by the host, with the autoplay bot or a touch script.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/GameSystems.h"
#include "app/GameTypes.h"
#include "engine/host/Host.h"
#include "game/flow/run/AppController.h"
#include "game/flow/run/Autoplay.h"
#include "game/flow/run/CoreController.h"
#include "tests/support/TestSupport.h"

namespace Airturn::Test {

class GameRun {
 public:
  /// Starts the game scene in `data` with the first seed `seed`; the bot plays when `autoplay`.
  GameRun(const TempDir& data, std::optional<int32_t> seed, bool autoplay) {
    RegisterGameTypes();
    options.autoplay = autoplay;
    if (seed) {
      options.seed = static_cast<uint32_t>(*seed);
      options.seedGiven = true;
    }
    Engine::HostOptions h;
    h.mode = Engine::HostMode::Headless;
    h.frames = 0;
    h.assets = (SourceDir() / "assets").string();
    h.dataDir = data.path().string();
    h.scene = "scenes/Game";
    h.seed = options.seed;
    h.prepare = [this](Engine::Host& host) { return PrepareGame(host, options); };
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
  bool In(const Game::GameStateType& state) const {
    return core->GameStateMachine.CurrentState() == &state;
  }

  PlayerOptions options;
  std::unique_ptr<Engine::Host> host;
  Engine::Status status;
  Game::CoreController* core = nullptr;
  Game::AppController* app = nullptr;
  Game::Autoplay* bot = nullptr;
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
