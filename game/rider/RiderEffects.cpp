/*
 * Chooses which effect a landing or a crash plays. Update adds up the time the bike spends off the
 * ground, and the landing callback uses that total to tell a real jump from a bump. Both callbacks
 * are subscribed through the player in Start, so without a player nothing here runs.
 */
#include "game/rider/RiderEffects.h"

#include "engine/core/Time.h"
#include "game/rider/BikeController.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/rider/WinHandler.h"

namespace Game {

// Subscribed at the first frame rather than on creation, so that the player's own handlers and
// the core controller's landing payout stay the first subscribers.
void RiderEffects::Start() {
  Player* p = player.Get();
  if (!p) return;
  p->onLand.Subscribe(*this, [this](std::optional<RotationStep> step) { OnLand(step); });
  if (PlayerDeathHandler* death = p->deathHandler.Get())
    death->OnDying.Subscribe(*this, [this] { OnDying(); });
}

void RiderEffects::Update() {
  const Player* p = player.Get();
  const BikeController* bike = p ? p->bikeController.Get() : nullptr;
  if (bike && !bike->OnGround()) airTime += Engine::Time::deltaTime();
}

void RiderEffects::OnLand(const std::optional<RotationStep>& step) {
  // The total is taken and cleared on every landing, even a silent one, so small hops never add up
  // to a jump.
  const float air = airTime;
  airTime = 0;
  // A step worth 0 coins counts as a plain landing. With the default threshold, a 0.1 s hop is
  // silent, a 0.3 s one plays landFx, and a paid one plays trickLandFx whatever its length.
  const bool paid = step && step->coins > 0;
  const WinHandler* win = player->winHandler.Get();
  if (paid) {
    Toolkit::FX::TryPlayInstance(trickLandFx.Get(), &player->sceneObject(), nullptr);
  } else if (air >= minAirTime && !(win && win->Won())) {
    Toolkit::FX::TryPlayInstance(landFx.Get(), &player->sceneObject(), nullptr);
  }
}

void RiderEffects::OnDying() {
  const WinHandler* win = player->winHandler.Get();
  if (win && win->Won()) return;
  Toolkit::FX::TryPlayInstance(crashFx.Get(), &player->deathHandler->sceneObject(), nullptr);
}

void RiderEffects::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "player", player);
  Engine::Field(v, "landFx", landFx);
  Engine::Field(v, "trickLandFx", trickLandFx);
  Engine::Field(v, "crashFx", crashFx);
  Engine::Field(v, "minAirTime", minAirTime);
}

}  // namespace Game
