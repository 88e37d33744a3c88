/*
 * Connects the level of the day to the running game. BeginFrame looks for the scene's controllers
 * until both exist, then syncs the saved record once. Play fixes the level in playing_, the
 * warm-up listener compares the game against it, and Take does the same for each finished run
 * before passing it to the results folder and the record. Both therefore follow the day that was
 * started, even if the clock has since moved on.
 */
#include "game/daily/DailyRun.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/replay/RunRecorder.h"
#include "game/run/AppController.h"
#include "game/run/CoreController.h"

namespace Game {

// bestDay_ calls the member today_, not the moved-from parameter, which works because today_ is
// declared first.
DailyRun::DailyRun(Clock today, std::optional<Replay> checked, DailyResults results)
    : today_(std::move(today)),
      best_(std::move(checked)),
      bestDay_(today_()),
      results_(std::move(results)) {}

DailyRun::~DailyRun() { Unhook(); }

// Nothing is stored until both controllers are found, so a failed attempt leaves no half-made hook
// and the next frame tries again.
void DailyRun::Hook() {
  if (core_) return;
  Engine::Loop* loop = Engine::Loop::Current();
  CoreController* core = loop ? loop->scene().FindFirst<CoreController>() : nullptr;
  AppController* app = loop ? loop->scene().FindFirst<AppController>() : nullptr;
  if (!core || !app) return;
  core_ = *core;
  app_ = *app;
  listeners_ = {core->onWarmup.AddListener([this] { OnWarmup(); })};
  if (RunRecorder* recorder = loop->FindSystem<RunRecorder>())
    recorder->takeRun = [this](const Replay& run) { return Take(run); };
}

void DailyRun::Unhook() {
  // The recorder keeps its hook: the two go with the loop, and no frame runs after that.
  if (CoreController* core = core_.Get(); core && listeners_.size() == 1)
    core->onWarmup.RemoveListener(listeners_[0]);
}

void DailyRun::BeginFrame() {
  Hook();
  // Waits for app_, because Record can't reach the saved data without it.
  if (synced_ || !app_) return;
  synced_ = true;
  // The record shows only what the check at load let through.
  Record(bestDay_, best_);
}

std::optional<DailyLevel> DailyRun::Level() const {
  const CoreController* core = core_.Get();
  const Game::CoreDef* def = core ? core->CoreDef() : nullptr;
  if (!def) return std::nullopt;
  return DailyLevel::Of(Today(), *def);
}

std::optional<DailyBest> DailyRun::Best() const {
  AppController* app = app_.Get();
  if (!app || !app->savedDataController) return std::nullopt;
  const DailyBest& best = app->savedDataController->SavedData().daily;
  // The record may still hold an earlier day's best, which must not show as today's.
  if (best.date != DailyLevel::Date(Today())) return std::nullopt;
  return best;
}

void DailyRun::Play() {
  CoreController* core = core_.Get();
  const std::optional<DailyLevel> level = Level();
  if (!core || !level) {
    Engine::Log::Warning("DailyRun: no level of the day before the game's scene is up");
    return;
  }
  // Set before the warm-up, since OnWarmup compares the controller's level and seed with it.
  playing_ = level;
  core->WarmupAs(level->levelIdx, level->seed, {});
  core->Go();
}

void DailyRun::OnWarmup() {
  const CoreController* core = core_.Get();
  // A retry warms the same level up again from the same seed: still the level of the day.
  inPlay_ = core && playing_ && core->CurrentLevelIdx() == playing_->levelIdx &&
            core->CurrentSeed() == playing_->seed && !core->PreviousSectionsToRemove();
  if (AppController* app = app_.Get()) app->levelOfTheDay = inPlay_;
}

// True tells that the run belonged to the level of the day, even when it did not beat the best. A
// run with another level or seed, or with anything in leftOut, is turned down.
bool DailyRun::Take(const Replay& run) {
  if (!playing_ || run.level != playing_->levelIdx || run.seed != playing_->seed ||
      !run.leftOut.empty())
    return false;
  // A run started before midnight and finished after it still counts for the day it was started
  // on.
  const int64_t day = playing_->day;
  // A best from another day was set on another level, so it must not compete with this run.
  if (day != bestDay_) {
    best_.reset();
    bestDay_ = day;
  }
  if (results_.Keep(day, run, best_)) {
    // Follows only a successful Keep, so best_ and the record don't get ahead of the results
    // folder.
    best_ = run;
    Record(day, best_);
  }
  return true;
}

void DailyRun::Record(int64_t day, const std::optional<Replay>& run) {
  AppController* app = app_.Get();
  if (!app || !app->savedDataController) return;
  // Without a run this stays at its defaults, and storing it clears whatever best the record held.
  DailyBest best;
  if (run) {
    best.date = DailyLevel::Date(day);
    best.score = run->score;
    // Rounded to the nearest millisecond: 12.3456 s becomes 12346.
    best.milliseconds = std::llround(run->seconds * 1000.0);
    best.won = run->outcome == Replay::Outcome::Won;
  }
  DailyBest& kept = app->savedDataController->SavedData().daily;
  // An unchanged best skips the save, as when the first frame's sync finds the record already
  // right.
  if (kept.date == best.date && kept.score == best.score &&
      kept.milliseconds == best.milliseconds && kept.won == best.won)
    return;
  kept = best;
  app->savedDataController->SaveData();
}

}  // namespace Game
