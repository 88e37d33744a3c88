/*
 * Shows the state of a run and reacts to its rider. OnSetup hooks the score event, and Show resets
 * the counters and hooks the current rider's landing and dying events. Update polls the air
 * rotation through UpdateRotation, which raises `currentDisplayRot`; OnPlayerLand reads that value
 * to confirm the turns. OnDying reveals the retry and skip controls, whose handlers pass the
 * request on to the run and app controllers.
 */
#include "game/ui/UICoreGame.h"

#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/rider/ScoreController.h"
#include "game/run/AppController.h"
#include "game/run/CoreController.h"
#include "game/ui/LandingName.h"
#include "toolkit/vibration/VibrationManager.h"

namespace Game {

using Toolkit::Vibration::VibrationManager;

Player* UICoreGame::CurrentPlayer() const {
  const AppController* app = appController.Get();
  const CoreController* core = app ? app->coreGame.Get() : nullptr;
  return core ? core->CurrentPlayer() : nullptr;
}

void UICoreGame::SetRotationTrigger(const char* name) {
  if (Engine::AnimationController* anim = rotationAnim.Get()) anim->SetTrigger(name);
}

void UICoreGame::OnSetup() {
  UIMenu::OnSetup();
  const AppController* app = appController.Get();
  CoreController* core = app ? app->coreGame.Get() : nullptr;
  // Hooked here and not in Show, which may run several times and would add a further listener each
  // time.
  if (ScoreController* scores = core ? core->scoreController.Get() : nullptr)
    scores->onScore.AddListener([this](int32_t s, Engine::Ref<Engine::SceneObject> obj,
                                       ScoreType type) { OnScore(s, std::move(obj), type); },
                                this);
}

void UICoreGame::Show() {
  UIMenu::Show();
  AppController* app = appController.Get();
  if (app && level) {
    // Counting up from a level the player is not on would show it ("Level 0"): start from the
    // level the menu showed.
    const int64_t shown = app->GetPlayerLevel() + 1;
    // Levels are shown counting from 1, so index 3 reads 4. A counter left at 3 runs up to 4; one
    // still below 1 is put on 4 first, and the target then leaves it nothing to run.
    if (UseLevelFormat(*level) || level->currentValue() < 1) level->Init(shown);
    level->SetTargetValue(shown);
  }
  if (score) score->Init(0);
  if (Player* player = CurrentPlayer()) {
    // A screen shown twice in one run must not hear the same rider twice.
    player->onLand.Unsubscribe(*this);
    player->onLand.Subscribe(*this,
                             [this](std::optional<RotationStep> step) { OnPlayerLand(step); });
    if (PlayerDeathHandler* death = player->deathHandler.Get()) {
      death->OnDying.Unsubscribe(*this);
      death->OnDying.Subscribe(*this, [this] { OnDying(); });
    }
  }
  // An earlier death may have left both controls on.
  if (retryButton) retryButton->SetActive(false);
  if (skipButton) skipButton->SetActive(false);
}

// Pulses once per new maximum. Readings of 0, 360, 360 and 720 give a reset, a pulse, nothing, and
// a second pulse. A reading under one turn, or no rider at all, clears the maximum, so the next
// jump starts afresh.
void UICoreGame::UpdateRotation() {
  const Player* player = CurrentPlayer();
  const float d = player ? player->CurrentAirRotationDisplay() : 0.0f;
  if (d < 360) {
    currentDisplayRot = 0;
    SetRotationTrigger("Reset");
  } else if (d > currentDisplayRot) {
    currentDisplayRot = d;
    SetRotationTrigger("UpdateRotation");
    if (rotationCounter) rotationCounter->Init(static_cast<int64_t>(d));
    VibrationManager::Vibrate(VibrationManager::VibrationType::SMALL);
  }
}

void UICoreGame::OnPlayerLand(const std::optional<RotationStep>& step) {
  // Polled once more before confirming, so that a turn completed since the last Update still
  // counts. If the reading is under 360, the maximum becomes 0 and the landing goes by without a
  // word.
  UpdateRotation();
  if (currentDisplayRot <= 0) return;
  SetRotationTrigger("ConfirmRotation");
  VibrationManager::Vibrate(VibrationManager::VibrationType::BIG);
  if (step && rotationCoins) rotationCoins->Init(step->coins);
  // For a paid landing at 720 degrees, 720 / 360 gives 2 turns and the key "FLIP_2"; without a
  // step the key is "NICE_LANDING".
  if (landingName) landingName->ChangeKey(std::string(LandingName(currentDisplayRot, step)));
}

// The event only says that something changed: its points are ignored and the total is read from
// the score controller, so the display cannot drift from it.
void UICoreGame::OnScore(int32_t, Engine::Ref<Engine::SceneObject>, ScoreType) {
  if (!score) return;
  const AppController* app = appController.Get();
  const CoreController* core = app ? app->coreGame.Get() : nullptr;
  if (const ScoreController* scores = core ? core->scoreController.Get() : nullptr)
    score->SetTargetValue(scores->Score());
}

void UICoreGame::OnDying() {
  AppController* app = appController.Get();
  // The rider still falls after a win (into the win zone's cubes): that run is over, not lost.
  const CoreController* core = app ? app->coreGame.Get() : nullptr;
  if (!core || core->GameStateMachine.CurrentState() != &core->GS_STARTED) return;
  if (retryButton) retryButton->SetActive(true);
  // The skip control depends on the app's answer at the moment of death; retry is offered
  // regardless.
  if (skipButton) skipButton->SetActive(app && app->CanSkip());
  if (skipCost && app) skipCost->Init(app->GetSkipCost().count);
  currentDisplayRot = 0;
  SetRotationTrigger("Reset");
}

void UICoreGame::Retry() {
  if (AppController* app = appController.Get())
    if (CoreController* core = app->coreGame.Get()) core->Retry();
}

void UICoreGame::Skip() {
  if (AppController* app = appController.Get()) app->Skip();
}

void UICoreGame::Update() { UpdateRotation(); }

void UICoreGame::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "level", level);
  Engine::Field(v, "score", score);
  Engine::Field(v, "rotationCounter", rotationCounter);
  Engine::Field(v, "rotationCoins", rotationCoins);
  Engine::Field(v, "landingName", landingName);
  Engine::Field(v, "rotationAnim", rotationAnim);
  Engine::Field(v, "retryButton", retryButton);
  Engine::Field(v, "skipButton", skipButton);
  Engine::Field(v, "skipCost", skipCost);
}

void UICoreGame::DeclareMethods(Engine::MethodList& m) {
  m.Add("UpdateRotation", &UICoreGame::UpdateRotation);
  m.Add("Retry", &UICoreGame::Retry);
  m.Add("Skip", &UICoreGame::Skip);
}

}  // namespace Game
