/*
 * Turns three game events into progression reports. Start subscribes to the game controller, then
 * sets the service up; each later event runs through SendPair, which sends a fixed "game" entry
 * followed by one named after the level. Service and controller are looked up again for each
 * event, so a missing one drops that report without stopping the game.
 */
#include "game/analytics/AnalyticsController.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "game/rider/ScoreController.h"
#include "game/run/AppController.h"
#include "game/run/CoreController.h"
#include "toolkit/services/VersionUtils.h"

namespace Game {
namespace {

// Null when no loop is current or the loop has no analytics system; both callers test for it.
Engine::AnalyticsService* Service() {
  Engine::Loop* loop = Engine::Loop::Current();
  return loop ? loop->FindSystem<Engine::AnalyticsService>() : nullptr;
}

}  // namespace

std::string AnalyticsController::LevelTrackingName(int64_t levelIdx) {
  return "level_" + std::to_string(levelIdx + 1);
}

// For example, 4294967301 (2^32 + 5) is sent as 5, and 2147483648 as -2147483648.
int32_t AnalyticsController::TrackedScore(int64_t score) {
  // Modular since C++20: the low 32 bits, read as a signed value.
  return static_cast<int32_t>(static_cast<uint32_t>(score));
}

void AnalyticsController::Start() {
  CoreController* core = app ? app->coreGame.Get() : nullptr;
  if (!core) {
    Engine::Log::Error("AnalyticsController: no application controller with a game controller",
                       &sceneObject());
    return;
  }
  // Subscribing comes before the service check, so a run without a service still calls the
  // handlers, and SendPair returns early there.
  core->onGameStarted.AddListener([this] { OnGameStarted(); }, this);
  core->onGameWon.AddListener([this] { OnGameWon(); }, this);
  core->onGameOver.AddListener([this] { OnGameOver(); }, this);
  Engine::AnalyticsService* service = Service();
  if (!service) {
    Engine::Log::Warning("AnalyticsController: this run has no analytics service", &sceneObject());
    return;
  }
  service->StartSocialSdk();
  // Without a version record (already logged by the look-up) the events go out untagged.
  if (const Toolkit::VersionData* version = Toolkit::VersionUtils::GetVersionData())
    service->SetBuildTag(version->GetVersionName());
}

void AnalyticsController::OnGameStarted() { SendPair(Engine::ProgressionStatus::Start, false); }
void AnalyticsController::OnGameWon() { SendPair(Engine::ProgressionStatus::Complete, true); }
void AnalyticsController::OnGameOver() { SendPair(Engine::ProgressionStatus::Fail, true); }

void AnalyticsController::SendPair(Engine::ProgressionStatus status, bool withScore) {
  Engine::AnalyticsService* service = Service();
  CoreController* core = app ? app->coreGame.Get() : nullptr;
  if (!service || !core) return;
  // Stays empty for a start, so "no score" remains distinct from a score of 0, which is what a
  // finished run without a score counter sends.
  std::optional<int32_t> score;
  if (withScore) {
    const ScoreController* counter = core->scoreController.Get();
    score = TrackedScore(counter ? counter->Score() : 0);
  }
  service->Progression(status, "game", score);
  // The index the run was built for: a win has already moved the stored one on.
  service->Progression(status, LevelTrackingName(core->CurrentLevelIdx()), score);
}

void AnalyticsController::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "app", app);
}

}  // namespace Game
