/*
 * Turns contact with a win zone into a single win. Both contact callbacks go through CheckEnd,
 * which opens the zone, then DidReachEnd and DidWin, each with its own guard against repeats.
 */
#include "game/rider/WinHandler.h"

#include "engine/physics/Collider.h"
#include "game/rider/WinZone.h"
#include "toolkit/vibration/VibrationManager.h"

namespace Game {

using Toolkit::Vibration::VibrationManager;

Game::WinZone* WinHandler::WinZone() const { return winZone.Get(); }

void WinHandler::SetWinZone(Game::WinZone* zone) {
  winZone = zone ? Engine::Ref<Game::WinZone>(*zone) : Engine::Ref<Game::WinZone>();
}

void WinHandler::CheckEnd(Engine::SceneObject& obj) {
  Game::WinZone* zone = obj.GetComponentInParent<Game::WinZone>();
  if (!zone) return;
  zone->OnReach();
  DidReachEnd(*zone);
}

void WinHandler::DidReachEnd(Game::WinZone& zone) {
  // A stored zone blocks later ones. It is set before the callbacks, so a contact raised from
  // inside them stops here.
  if (!enabled() || winZone) return;
  winZone = zone;
  onReachEnd();
  VibrationManager::Vibrate(VibrationManager::VibrationType::SMALL);
  DidWin();
}

void WinHandler::DidWin() {
  if (won || !enabled()) return;
  pendingWin = false;
  // Set ahead of onWin so that subscribers asking Won() already get true.
  won = true;
  onWin();
  Toolkit::FX::TryPlayInstance(winFx.Get(), &sceneObject(), nullptr);
  VibrationManager::Vibrate(VibrationManager::VibrationType::BIG);
}

void WinHandler::OnCollisionEnter(const Engine::Collision& collision) {
  if (Engine::SceneObject* other = collision.other.Get()) CheckEnd(*other);
}

void WinHandler::OnTriggerEnter(Engine::Collider& other) { CheckEnd(other.sceneObject()); }

void WinHandler::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "winFx", winFx);
}

}  // namespace Game
