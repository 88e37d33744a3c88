/*
 * Turns fatal contacts and prolonged stillness into a two-stage death. Collision and trigger
 * callbacks both end in CheckDeath, while Update watches for stillness; either route calls
 * BeginDying, which stamps the time. Update then compares that stamp with the clock each frame and
 * declares death once the delay has passed.
 */
#include "game/rider/PlayerDeathHandler.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/rider/NoDeathZone.h"

namespace Game {

void PlayerDeathHandler::CheckDeath(const Engine::SceneObject& other) {
  if (dead || dying || !enabled()) return;
  if (other.GetComponent<NoDeathZone>()) return;
  BeginDying();
}

void PlayerDeathHandler::BeginDying() {
  dyingTime = static_cast<float>(Engine::Time::time());
  dying = true;
  OnDying();
}

void PlayerDeathHandler::Start() { lastPos = transform().position(); }

void PlayerDeathHandler::Update() {
  const Game::CoreDef* def = CoreDef();
  if (!def) return;
  // While not yet dying, the stillness check decides whether to go on; if it starts dying, the
  // same call falls through to the timer below.
  if (!dying && (dead || !CanDie || !CheckStandingStill(*def))) return;
  if (dead || !CanDie) return;
  if (Engine::Time::time() - static_cast<double>(dyingTime) > def->deathDuration) {
    dead = true;
    OnDie();
  }
}

bool PlayerDeathHandler::CheckStandingStill(const Game::CoreDef& def) {
  const glm::vec3 position = transform().position();
  const float limit = def.player.noMoveMaxDelta;
  // Path length is summed, so rocking back and forth counts as movement even with no net progress.
  cumulMove += glm::distance(lastPos, position);
  cumulTime += Engine::Time::deltaTime();
  float window = cumulTime;
  if (cumulMove > limit) {  // moved enough: the window starts again
    cumulMove = cumulTime = window = 0;
  }
  bool began = false;
  if (window > def.player.noMoveDieDuration) {
    if (cumulMove < limit) {
      BeginDying();
      began = true;
    } else {
      // Reached only when the distance equals the limit exactly, which counts as moving.
      cumulMove = cumulTime = 0;
    }
  }
  lastPos = position;
  return began;
}

void PlayerDeathHandler::OnCollisionEnter(const Engine::Collision& collision) {
  if (const Engine::SceneObject* other = collision.other.Get()) CheckDeath(*other);
}

void PlayerDeathHandler::OnTriggerEnter(Engine::Collider& other) {
  CheckDeath(other.sceneObject());
}

}  // namespace Game
