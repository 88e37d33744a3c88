/*
 * Fits the game into an engine host: PrepareGame adds the loop systems that the options call for,
 * and SummarizeGame reads the figures back out of the scene and the bot. The two meet only through
 * the host's loop, where the summary looks for the Autoplay system that preparation may have
 * added. A replay gets neither recorder, ghost nor daily run, so what it rebuilds is not stored as
 * a new run. Preparation stops at the first failure, leaving the systems added so far in the loop.
 */
#include "app/GameSystems.h"

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavRecording.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/host/RunSummary.h"
#include "engine/platform/AndroidPlatform.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/Storage.h"
#include "game/daily/DailyRun.h"
#include "game/replay/GhostRider.h"
#include "game/replay/RunRecorder.h"
#include "game/run/AppController.h"
#include "game/run/Autoplay.h"
#include "game/run/CoreController.h"
#include "game/run/FirstSeed.h"
#include "game/run/ParSurvey.h"
#include "toolkit/services/VersionUtils.h"
#include "toolkit/vibration/VibrationManager.h"

namespace Airturn {
namespace {

// 0 none, 1 warm-up, 2 started, 3 won, 4 game over.
int StateIndex(const Game::CoreController& core) {
  // States are told apart by address, as each is a member of the controller itself. A null current
  // state, or one not listed here, gives 0.
  const Game::GameStateType* s = core.GameStateMachine.CurrentState();
  if (s == &core.GS_WARMUP) return 1;
  if (s == &core.GS_STARTED) return 2;
  if (s == &core.GS_WON) return 3;
  if (s == &core.GS_GAME_OVER) return 4;
  return 0;
}

}  // namespace

// Runs for the real game and also for DailyCheck's replay, which passes no daily result. The
// result is taken by value because the DailyRun system takes it over.
Engine::Status PrepareGame(Engine::Host& host, const PlayerOptions& options,
                           std::optional<Game::Replay> daily) {
  Engine::Loop& loop = host.loop();
  loop.AddSystem(std::make_unique<Toolkit::Vibration::VibrationService>());
  loop.AddSystem(std::make_unique<Engine::AndroidPlatform>());
  loop.AddSystem(std::make_unique<Engine::JsonLinesAnalytics>(
      std::filesystem::path(Engine::Storage::DataDirectory()) /
      Engine::JsonLinesAnalytics::kFileName));
  // Keyed on seedGiven and not on the seed's value, since the default of 1 is also a seed that can
  // be asked for. Parse keeps the seed within a non-negative int, so the cast loses nothing.
  if (options.seedGiven)
    loop.AddSystem(std::make_unique<Game::FirstSeed>(static_cast<int32_t>(options.seed)));
  if (options.autoplay) {
    // The bot plays by writing touches into the scripted input, so a host that has none cannot run
    // it and preparation fails here.
    Engine::ScriptedInput* input = host.scriptedInput();
    if (!input) return Engine::Status::Fail("--autoplay needs the scripted input");
    loop.AddSystem(std::make_unique<Game::Autoplay>(*input, options.strategy));
  }
  if (options.parSurvey) {
    auto survey = std::make_unique<Game::ParSurvey>();
    // Lets the survey end the run itself instead of playing on to the frame limit.
    survey->quitWhenDone = true;
    loop.AddSystem(std::move(survey));
  }
  // Every run is recorded, except the one a replay rebuilds; the best run of a level won before
  // rides beside the player.
  if (options.replay.empty()) {
    // The version is stored with the recordings; without version data they carry "unknown"
    // instead.
    const Toolkit::VersionData* version = Toolkit::VersionUtils::GetVersionData();
    // One shelf is shared by the recorder and the ghost, so both work on the same set of stored
    // runs.
    auto shelf = std::make_shared<Game::ReplayShelf>(Game::ReplayShelf::InDataDirectory());
    loop.AddSystem(std::make_unique<Game::RunRecorder>(
        shelf, version ? version->GetFullDebugVersion() : std::string("unknown")));
    loop.AddSystem(std::make_unique<Game::GhostRider>(shelf));
    Game::DailyRun::Clock today = Game::DailyLevel::Today;
    // The day is copied into the clock, so it stays fixed however long the run lasts and does not
    // depend on the options outliving this call.
    if (options.day) today = [day = *options.day] { return day; };
    loop.AddSystem(std::make_unique<Game::DailyRun>(std::move(today), std::move(daily),
                                                    Game::DailyResults::InDataDirectory()));
  }
  if (!options.audioOut.empty()) {
    // The audio system is looked up in the loop and not created here; when it is absent there is
    // nothing to record, and a requested file is an error rather than silence.
    Engine::AudioSystem* audio = loop.FindSystem<Engine::AudioSystem>();
    if (!audio) return Engine::Status::Fail("--audio-out needs the sound on");
    const int rate = Engine::AudioSettings{}.sampleRate;
    if (Engine::Status s = Engine::RecordToWav(*audio, options.audioOut, rate); !s) return s;
  }
  Engine::Log::SetLevel(options.LogLevelToUse());
  return Engine::Status::Ok();
}

// Adds nothing at all when either controller is missing from the scene, for example when the scene
// did not load, so a summary holds the full set of game figures or none.
void SummarizeGame(Engine::Host& host, Engine::RunSummary& summary) {
  Engine::Loop& loop = host.loop();
  const Game::CoreController* core = loop.scene().FindFirst<Game::CoreController>();
  Game::AppController* app = loop.scene().FindFirst<Game::AppController>();
  if (!core || !app) return;
  summary.Add("state", static_cast<int64_t>(StateIndex(*core)));
  summary.Add("level", app->GetPlayerLevel());
  summary.Add("coins", app->GetCurrencies());
  summary.Add("best", app->GetBestScore());
  if (const Game::Autoplay* bot = loop.FindSystem<Game::Autoplay>()) {
    const Game::Autoplay::Figures& f = bot->figures();
    summary.Add("wins", static_cast<int64_t>(f.wins));
    summary.Add("deaths", static_cast<int64_t>(f.deaths));
    summary.Add("landingsPaid", static_cast<int64_t>(f.landingsPaid));
    summary.Add("coinsEarned", f.coinsEarned);
    // Left out when there are no wins, which would divide by zero. With 3 wins in 90 seconds it
    // reads 30.
    if (f.wins > 0) summary.Add("secondsPerWonLevel", f.wonSeconds / f.wins);
    summary.Add("coinsPerMinute", f.CoinsPerMinute());
  }
}

}  // namespace Airturn
