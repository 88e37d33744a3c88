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
/// or dead, and it plays the framing animations ("Reset", "Die", "Win"). For feel, a landing
/// shakes the rig by the speed it came down at, and the view widens a little with forward speed.
class CamController final : public Engine::Behaviour {
  AIRTURN_OBJECT(CamController, Engine::Behaviour)

 public:
  Engine::Ref<Engine::Camera> cam;                ///< authored; not used by the following
  float smoothTime = 0.2f;                        ///< seconds, while the rider is alive
  float deadSmoothTime = 0.2f;                    ///< seconds, while dying or dead
  Engine::Ref<Engine::AnimationController> anim;  ///< triggers "Reset", "Die", "Win"
  float shakePerSpeed = 0;  ///< metres of shake per m/s of falling speed at touchdown
  float maxShake = 0;       ///< metres
  float shakeTime = 0.3f;   ///< seconds for a shake to fall to about a third
  float zoomPerSpeed = 0;   ///< degrees of field of view added per m/s of forward speed
  float maxZoom = 0;        ///< degrees

  /// Follows `player` from now on: snaps the rig to it and plays "Reset".
  void Setup(Player& player);
  void OnDying();
  void OnWin();

  /// One step of the spring from `current` toward `target` over `dt`; updates `velocity`. Never
  /// passes the target: it lands on it with zero velocity instead.
  static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target,
                              glm::vec3& velocity, float smoothTime, float dt);

  /// The rig's offset `age` seconds into a shake of `amplitude`: a wobble up and along the track
  /// that dies away over `time`.
  static glm::vec3 ShakeOffset(float amplitude, float age, float time);
  /// The shake a touchdown at `fallSpeed` (m/s, downward) starts.
  float LandingShake(float fallSpeed) const;
  /// The field of view added at `forwardSpeed` (m/s).
  float SpeedZoom(float forwardSpeed) const;

  Player* followTarget() const;
  const glm::vec3& posVelocity() const { return posVelocity_; }

  void Start() override;
  void LateUpdate() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  Engine::Ref<Player> followTarget_;
  void OnLand();
  void Feel(const Player& player, bool dying, float dt);

  glm::vec3 posVelocity_{0.0f};
  glm::vec3 springPosition_{0.0f};  // where the spring has the rig, before the shake
  float fallSpeed_ = 0;             // downward speed in the air, last frame
  float shake_ = 0;
  float shakeAge_ = 0;
  float baseFieldOfView_ = 0;  // 0: not read yet
  float zoom_ = 0;
};

}  // namespace Game
