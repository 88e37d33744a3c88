/*
 * Picks, frame by frame, the hint that fits the rider's state. Update asks Teaching for a rider to
 * teach, has Follow listen to its landings, times the spell in the air and passes the choice to
 * Show. A paid landing sets `learnt_` and the stored preference, after which Teaching returns null
 * and the hints go away.
 */
#include "game/ui/UIControlsHint.h"

#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "game/rider/BikeController.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/run/AppController.h"
#include "game/run/CoreController.h"

namespace Game {

// Null means there is nothing to teach now. With `teachingLevels` at 2, the level indices 0 and 1
// teach.
Player* UIControlsHint::Teaching() const {
  AppController* app = appController.Get();
  CoreController* core = app ? app->coreGame.Get() : nullptr;
  if (learnt_ || !core || core->GameStateMachine.CurrentState() != &core->GS_STARTED)
    return nullptr;
  if (app->GetPlayerLevel() >= teachingLevels) return nullptr;
  Player* player = core->CurrentPlayer();
  const PlayerDeathHandler* death = player ? player->deathHandler.Get() : nullptr;
  return death && death->DeadOrDying() ? nullptr : player;
}

// Called every frame, so a rider already followed is skipped; a new one is subscribed once.
void UIControlsHint::Follow(Player* player) {
  if (!player || followed_.Get() == player) return;
  followed_ = player;
  player->onLand.Subscribe(*this, [this](const std::optional<RotationStep>& step) {
    if (!step || learnt_) return;
    learnt_ = true;
    Engine::Preferences::SetInt(preferenceKey, 1);
  });
}

void UIControlsHint::Show(Hint hint) {
  // The scene objects are touched only when the hint changes.
  if (hint == shown_) return;
  shown_ = hint;
  if (Engine::SceneObject* o = pedalHint.Get()) o->SetActive(hint == Hint::Pedal);
  if (Engine::SceneObject* o = flipHint.Get()) o->SetActive(hint == Hint::Flip);
  if (Engine::SceneObject* o = touchHint.Get()) o->SetActive(hint != Hint::None);
}

void UIControlsHint::Awake() { learnt_ = Engine::Preferences::GetInt(preferenceKey) != 0; }

void UIControlsHint::Update() {
  Player* player = Teaching();
  Follow(player);
  const BikeController* bike = player ? player->bikeController.Get() : nullptr;
  // Touching the ground or losing the rider restarts the count, so short hops do not add up.
  airborne_ = bike && !bike->OnGround() ? airborne_ + Engine::Time::deltaTime() : 0.0f;
  if (!player)
    Show(Hint::None);
  else
    Show(airborne_ > airDelay ? Hint::Flip : Hint::Pedal);
}

void UIControlsHint::OnDisable() { Show(Hint::None); }

void UIControlsHint::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "appController", appController);
  Engine::Field(v, "pedalHint", pedalHint);
  Engine::Field(v, "flipHint", flipHint);
  Engine::Field(v, "touchHint", touchHint);
  Engine::Field(v, "teachingLevels", teachingLevels);
  Engine::Field(v, "airDelay", airDelay);
  Engine::Field(v, "preferenceKey", preferenceKey);
}

}  // namespace Game
