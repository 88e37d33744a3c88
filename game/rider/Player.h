#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "game/flow/CoreBehaviour.h"
#include "game/flow/IInputsListener.h"
#include "game/flow/RotationStep.h"

namespace Engine {
class AnimationController;
class ParticleEmitter;
}  // namespace Engine

namespace Game {

class BikeController;
class PlayerDeathHandler;
class RagdollController;
class WinHandler;

/// The root of the rider-and-bike template. A touch makes it pedal; every frame it drives the
/// pedalling animation, sums the bike's pitch change while airborne and, on touching down,
/// reports the landing with the reward step its whole turns earned. It hands dying and winning
/// over to the ragdolls.
class Player final : public CoreBehaviour, public IInputsListener {
  AIRTURN_OBJECT(Player, CoreBehaviour)

 public:
  Engine::Ref<BikeController> bikeController;
  Engine::Ref<PlayerDeathHandler> deathHandler;
  Engine::Ref<WinHandler> winHandler;
  Engine::Ref<RagdollController> ragdollController;
  Engine::Ref<RagdollController> bikeRagdoll;
  Engine::Ref<Engine::RigidBody> body;
  Engine::Ref<Engine::AnimationController> bikerAnim;  ///< takes "PedalSpeed"
  float maxPedalSpeed = 1;  ///< forward speed (units/s) of full-speed pedalling; positive
  float pedalAccel = 1;     ///< per second
  float pedalDecel = 1;     ///< per second
  std::vector<Engine::Ref<Engine::ParticleEmitter>> airParticles;   ///< emit while airborne
  std::vector<Engine::Ref<Engine::ParticleEmitter>> landParticles;  ///< played at each landing

  /// The landing report: the step earned, or none. The player's own subscribers come first.
  Engine::Callback<std::optional<RotationStep>> onLand;

  bool Started() const { return started; }
  void SetStarted(bool value) { started = value; }
  void Go() { started = true; }

  /// The air rotation plus `bonusRotation`, cut toward zero to whole turns, in degrees.
  float CurrentAirRotationDisplay() const;
  /// The same in whole turns: positive backward, negative forward.
  int32_t CurrentAirTurns() const;
  float CurrentAirRotation() const { return currentAirRotation; }
  float PedalSpeed() const { return pedalSpeed; }
  /// The bike's pitch in degrees, -180..180, positive nose-up.
  float GetCurrentRotation() const;

  void InputDown(const glm::vec3& screenPosition) override;
  void InputMove(const glm::vec3& screenPosition) override;
  void InputUp() override;
  void InputCancel() override;

  void OnDying();
  void OnDie();
  void OnWin();
  void DoLand();
  void UpdateAirRotation();

  void Awake() override;
  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  void UpdatePedalling(float dt);
  void UpdateAirParticles();
  bool DeadOrDying() const;

  bool started = false;
  float pedalSpeed = 0;
  float currentAirRotation = 0;
  float lastAirRotation = 0;
  bool wasOnAir = false;  // the ground flag read last frame: true means it was on the ground
};

}  // namespace Game
