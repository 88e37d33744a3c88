#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class AnimationController;
class Camera;
}  // namespace Engine

namespace Game {

class Player;

/// The camera rig's root: after every frame's updates it moves toward the player with a
/// critically damped spring, or toward the rider ragdoll's camera target once the rider is dying
/// or dead, and it plays the framing animations ("Reset", "Die", "Win").
class CamController final : public Engine::Behaviour {
  AIRTURN_OBJECT(CamController, Engine::Behaviour)

 public:
  Engine::Ref<Engine::Camera> cam;                ///< authored; not used by the following
  float smoothTime = 0.2f;                        ///< seconds, while the rider is alive
  float deadSmoothTime = 0.2f;                    ///< seconds, while dying or dead
  Engine::Ref<Engine::AnimationController> anim;  ///< triggers "Reset", "Die", "Win"

  /// Follows `player` from now on: snaps the rig to it and plays "Reset".
  void Setup(Player& player);
  void OnDying();
  void OnWin();

  /// One step of the spring from `current` toward `target` over `dt`; updates `velocity`. Never
  /// passes the target: it lands on it with zero velocity instead.
  static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target,
                              glm::vec3& velocity, float smoothTime, float dt);

  Player* followTarget() const;
  const glm::vec3& posVelocity() const { return posVelocity_; }

  void LateUpdate() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  Engine::Ref<Player> followTarget_;
  glm::vec3 posVelocity_{0.0f};
};

}  // namespace Game
