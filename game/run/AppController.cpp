/*
 * Connects the core controller's run events to the saved inventory and stars. Awake subscribes,
 * Start warms up the first level, and from then on wins, game overs, retries and coins arrive as
 * callbacks that change the saved data, store it and then tell listeners. Whatever changes the
 * level index must do so before calling Quit, because Quit reads the index again to choose what to
 * warm up.
 */
#include "game/run/AppController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/levelgen/Section.h"
#include "game/rider/ScoreController.h"
#include "game/run/CoreController.h"
#include "game/run/ForcedWarmup.h"
#include "game/run/RunTally.h"
#include "game/run/StarRules.h"

namespace Game {

SavedDataInventory& AppController::Inventory() {
  return savedDataController->SavedData().inventory;
}

void AppController::Save() { savedDataController->SaveData(); }

int64_t AppController::GetPlayerLevel() { return Inventory().GetCount(SavedDataTUType::LEVEL_IDX); }
int64_t AppController::GetBestScore() {
  return Inventory().GetCount(SavedDataTUType::BEST_SCORE_DEFAULT);
}
int64_t AppController::GetCurrencies() { return Inventory().GetCount(SavedDataTUType::CURRENCY); }
int64_t AppController::GetTotalStars() { return savedDataController->SavedData().stars.Total(); }

SavedDataTU AppController::GetSkipCost() const {
  return SavedDataTU(SavedDataTUType::CURRENCY, metaDef ? metaDef->skipCost : 0);
}
bool AppController::HasSkipCost() { return Inventory().HasCost(GetSkipCost()); }
// The price alone is not enough: with failBeforeSkip at 3, the skip opens on the third retry.
// Without a metaDef the cost is 0, yet no skip is offered.
bool AppController::CanSkip() {
  return HasSkipCost() && metaDef && failCount >= metaDef->failBeforeSkip;
}

void AppController::Awake() {
  Engine::Time::SetTargetFrameRate(60);
  Engine::Physics::SetAutoSyncTransforms(false);
  CoreController* core = coreGame.Get();
  if (!core) {
    Engine::Log::Error("AppController: coreGame is not set", this);
    return;
  }
  // Subscribed in Awake so that the listeners are in place before Start warms up the first level.
  core->onGameStarted.AddListener([this] { OnGameStarted(); }, this);
  core->onGameOver.AddListener([this] { OnGameOver(); }, this);
  core->onRetry.AddListener([this] { OnRetry(); }, this);
  core->onGameWon.AddListener([this] { OnGameEnded(); }, this);
  core->currenciesController.onWinCurrencies.Subscribe(
      *this, [this](int32_t count, Engine::Ref<Engine::SceneObject>) { OnWinCurrency(count); });
}

void AppController::Start() {
  Engine::Loop* loop = Engine::Loop::Current();
  const ForcedWarmup* forced = loop ? loop->FindSystem<ForcedWarmup>() : nullptr;
  // Without a ForcedWarmup system in the loop the stored level is warmed up through Quit. Both
  // paths raise onGameExited before the warm-up.
  if (!forced || !coreGame) {
    Quit();
    return;
  }
  onGameExited.Invoke();
  coreGame->WarmupAs(forced->level, forced->seed, forced->leftOut);
}

void AppController::Update() {
  const bool editor = Engine::Device::isEditor();
  if (editor && Engine::Input::GetKeyDown(Engine::KeyCode::R)) needRestart = true;
  // T replays the section on screen alone, to work on it.
  if (editor && Engine::Input::GetKeyDown(Engine::KeyCode::T) && coreGame &&
      coreGame->CurrentSection())
    coreGame->CurrentSection()->Test();
  // Tested after the R key, so a press restarts within the same frame. A request made elsewhere
  // waits here for the next Update.
  if (needRestart) {
    Restart();
    needRestart = false;
  }
  if (editor && Engine::Input::GetKeyDown(Engine::KeyCode::Q)) Quit();
  if (editor && Engine::Input::GetKeyDown(Engine::KeyCode::U)) DebugNextLevel();
}

void AppController::Quit() {
  onGameExited.Invoke();
  if (CoreController* core = coreGame.Get()) core->Warmup(GetPlayerLevel());
}

// Quit warms up the stored level again, and only then can Go start it.
void AppController::Restart() {
  Quit();
  if (CoreController* core = coreGame.Get()) core->Go();
}

void AppController::Go() {
  if (CoreController* core = coreGame.Get()) core->Go();
}

// The stars come first, so that LastCleared is filled in before onLevelCleared is raised and the
// save below covers stars and level together. A new best score raises its own event before
// onLevelCleared.
void AppController::OnGameEnded() {
  RegisterStars();
  if (!levelOfTheDay) Inventory().AddReward(SavedDataTUType::LEVEL_IDX, 1);
  RegisterBestScore();
  Save();
  onLevelCleared.Invoke();
}

void AppController::RegisterBestScore() {
  const ScoreController* score = coreGame ? coreGame->scoreController.Get() : nullptr;
  const int64_t run = score ? score->Score() : 0;
  // Only a strictly higher score counts: with a best of 500, a run of 500 writes and reports
  // nothing, while 501 does both. A missing score controller counts as 0.
  if (GetBestScore() >= run) return;
  Inventory().SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, run);
  Save();
  onBestScoreChanged.Invoke();
}

void AppController::RegisterStars() {
  const RunTally* tally = runTally.Get();
  if (!tally || !coreGame) return;
  lastCleared_.seconds = tally->Seconds();
  lastCleared_.par = tally->Par();
  lastCleared_.stars =
      StarRules::Earned(true, lastCleared_.seconds, lastCleared_.par, tally->MostTurns());
  // The level of the day is nobody's level of that index: its stars are shown, not kept.
  if (levelOfTheDay) return;
  // Saved with the level's advance that follows.
  (void)savedDataController->SavedData().stars.Keep(coreGame->CurrentLevelIdx(),
                                                    lastCleared_.stars);
}

void AppController::OnGameOver() { RegisterBestScore(); }

void AppController::OnRetry() { ++failCount; }

void AppController::OnWinCurrency(int32_t count) { WinCurrencies(count); }

void AppController::WinCurrencies(int64_t count) {
  Inventory().AddReward(SavedDataTUType::CURRENCY, count);
  Save();
  onCurrenciesChanged.Invoke();
}

// The result of the payment is dropped, so the save and the event happen even when nothing was
// deducted.
void AppController::PayCost(const SavedDataTU& cost) {
  (void)Inventory().PayCost(cost);
  Save();
  onCurrenciesChanged.Invoke();
}

void AppController::Skip() {
  // The screen offers a skip only when it can be paid; one that cannot still advances, free.
  if (!HasSkipCost())
    Engine::Log::Warning("Skip: the skip cost cannot be paid, nothing is deducted", this);
  // The retries towards the next skip start again from zero, even when this one went unpaid.
  failCount = 0;
  PayCost(GetSkipCost());
  Inventory().AddReward(SavedDataTUType::LEVEL_IDX, 1);
  Save();
  // Comes after the level has advanced, so that the warm-up picks the new level.
  Quit();
}

// Preferences and saved data are both reset before the events, so listeners that read them again
// see the state after the wipe. Quit then warms up whatever level the reset data holds.
void AppController::ResetData() {
  Engine::Preferences::DeleteAll();
  savedDataController->ResetData();
  onCurrenciesChanged.Invoke();
  onLevelChanged.Invoke();
  Quit();
}

void AppController::DebugNextLevel() {
  Inventory().AddReward(SavedDataTUType::LEVEL_IDX, 1);
  Save();
  onLevelChanged.Invoke();
  Quit();
}

void AppController::DebugRich() {
  // Added on top of the balance: 250 coins become 100250. DebugPoor sets the count outright
  // instead.
  Inventory().AddReward(SavedDataTUType::CURRENCY, 100000);
  Save();
  onCurrenciesChanged.Invoke();
}

void AppController::DebugPoor() {
  Inventory().SetCount(SavedDataTUType::CURRENCY, 0);
  Save();
  onCurrenciesChanged.Invoke();
}

// Replaces any forced level with this single section, and does nothing without a core controller
// or a section. The restart is left to Update through the flag, so the run is not torn down inside
// the caller's own call.
void AppController::TestSection(const Engine::Ref<Engine::Template>& section) {
  CoreController* core = coreGame.Get();
  if (!core || !section) return;
  core->debugForcedLevel = {section};
  needRestart = true;
}

// Only methods without arguments are listed; PayCost and TestSection are reached from code.
void AppController::DeclareMethods(Engine::MethodList& m) {
  m.Add("Quit", &AppController::Quit);
  m.Add("Restart", &AppController::Restart);
  m.Add("Go", &AppController::Go);
  m.Add("Skip", &AppController::Skip);
  m.Add("ResetData", &AppController::ResetData);
  m.Add("DebugNextLevel", &AppController::DebugNextLevel);
  m.Add("DebugRich", &AppController::DebugRich);
  m.Add("DebugPoor", &AppController::DebugPoor);
}

// needRestart, failCount and levelOfTheDay are not reflected, so they start from their defaults in
// the header and not from authored data.
void AppController::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "coreGame", coreGame);
  Engine::Field(v, "savedDataController", savedDataController);
  Engine::Field(v, "metaDef", metaDef);
  Engine::Field(v, "runTally", runTally);
  Engine::Field(v, "onGameExited", onGameExited);
  Engine::Field(v, "onCurrenciesChanged", onCurrenciesChanged);
  Engine::Field(v, "onLevelChanged", onLevelChanged);
  Engine::Field(v, "onLevelCleared", onLevelCleared);
  Engine::Field(v, "onBestScoreChanged", onBestScoreChanged);
}

}  // namespace Game
