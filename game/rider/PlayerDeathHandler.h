#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Callback.h"
#include "engine/core/Collision.h"
#include "game/flow/CoreBehaviour.h"

namespace Game {

/// Puts the rider into the dying state on a fatal contact (anything not marked `NoDeathZone`) or
/// after standing nearly still for too long, and declares death once `CoreDef.deathDuration`
/// seconds of dying have passed. Dying and death both need the handler enabled; death and the
/// standing-still rule also need `CanDie`.
class PlayerDeathHandler final : public CoreBehaviour {
  AIRTURN_OBJECT(PlayerDeathHandler, CoreBehaviour)

 public:
  Engine::Callback<> OnDie;    ///< death declared
  Engine::Callback<> OnDying;  ///< dying began
  bool CanDie = true;

  bool Dead() const { return dead; }
  void SetDead(bool value) { dead = value; }
  bool Dying() const { return dying; }
  void SetDying(bool value) { dying = value; }
  bool DeadOrDying() const { return dead || dying; }
  /// Game time at which dying began; -1 before.
  float DyingTime() const { return dyingTime; }

  /// Judges one contact with `other`: begins dying unless already dying or dead, disabled, or
  /// `other` itself carries a `NoDeathZone`.
  void CheckDeath(const Engine::SceneObject& other);

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  void BeginDying();
  // Returns true when this check began dying.
  bool CheckStandingStill(const Game::CoreDef& def);

  bool dead = false;
  bool dying = false;
  float dyingTime = -1;
  glm::vec3 lastPos{0.0f};
  float cumulMove = 0;
  float cumulTime = 0;
};

}  // namespace Game
