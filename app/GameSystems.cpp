#include "app/GameSystems.h"

#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "game/flow/run/AppController.h"
#include "game/flow/run/Autoplay.h"
#include "game/flow/run/CoreController.h"
#include "game/flow/run/FirstSeed.h"
#include "toolkit/vibration/VibrationManager.h"

namespace Airturn {
namespace {

const char* StateName(const Game::CoreController& core) {
  const Game::GameStateType* s = core.GameStateMachine.CurrentState();
  if (s == &core.GS_WARMUP) return "warmup";
  if (s == &core.GS_STARTED) return "started";
  if (s == &core.GS_WON) return "won";
  if (s == &core.GS_GAME_OVER) return "game_over";
  return "none";
}

}  // namespace

Engine::Status PrepareGame(Engine::Host& host, const PlayerOptions& options) {
  Engine::Loop& loop = host.loop();
  loop.AddSystem(std::make_unique<Toolkit::Vibration::VibrationService>());
  if (options.seed) loop.AddSystem(std::make_unique<Game::FirstSeed>(*options.seed));
  if (options.autoplay) {
    Engine::ScriptedInput* input = host.scriptedInput();
    if (!input) return Engine::Status::Fail("--autoplay needs --headless or --screenshot");
    loop.AddSystem(std::make_unique<Game::Autoplay>(*input));
  }
  // Every airborne frame writes an information line; a long unattended run keeps warnings only.
  if (options.autoplay || options.summary) Engine::Log::SetLevel(Engine::LogLevel::Warning);
  return Engine::Status::Ok();
}

void FinishGame(Engine::Host& host, const PlayerOptions& options) {
  if (!options.summary) return;
  Engine::Loop& loop = host.loop();
  Game::CoreController* core = loop.scene().FindFirst<Game::CoreController>();
  Game::AppController* app = loop.scene().FindFirst<Game::AppController>();
  if (!core || !app) return;
  std::printf("state %s\nlevel %lld\ncoins %lld\nbest %lld\n", StateName(*core),
              static_cast<long long>(app->GetPlayerLevel()),
              static_cast<long long>(app->GetCurrencies()),
              static_cast<long long>(app->GetBestScore()));
  if (const Game::Autoplay* bot = loop.FindSystem<Game::Autoplay>()) {
    const Game::Autoplay::Figures& f = bot->figures();
    std::printf("wins %d\ndeaths %d\nlandings paid %d\ncoins earned %lld\n", f.wins, f.deaths,
                f.landingsPaid, static_cast<long long>(f.coinsEarned));
    if (f.wins > 0) std::printf("seconds per won level %.2f\n", f.wonSeconds / f.wins);
  }
}

}  // namespace Airturn
