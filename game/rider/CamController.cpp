/*
 * Follows the player with a damped spring once per frame in LateUpdate, then lays a landing shake
 * and a speed-based zoom over the result. Setup has to run before anything moves, since it sets
 * the target and subscribes to the landing, dying and win callbacks. The spring's own position is
 * kept apart from the transform, so the shake never feeds back into the following. Fall speed is
 * noted by Feel in one frame and used by OnLand in a later one.
 */
#include "game/rider/CamController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/rider/BikeController.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/rider/RagdollController.h"
#include "game/rider/WinHandler.h"

namespace Game {

Player* CamController::followTarget() const { return followTarget_.Get(); }

void CamController::Start() {
  if (const Engine::Camera* c = cam.Get()) baseFieldOfView_ = c->fieldOfView;
}

void CamController::Setup(Player& player) {
  followTarget_ = player;
  springPosition_ = player.transform().position();
  transform().SetPosition(springPosition_);
  shake_ = 0;
  fallSpeed_ = 0;
  player.onLand.Subscribe(*this, [this](const std::optional<RotationStep>&) { OnLand(); });
  if (PlayerDeathHandler* death = player.deathHandler.Get())
    death->OnDying.Subscribe(*this, [this] { OnDying(); });
  if (WinHandler* win = player.winHandler.Get()) win->onWin.Subscribe(*this, [this] { OnWin(); });
  if (Engine::AnimationController* a = anim.Get()) {
    // Die and Win are cleared so that a trigger left pending by an earlier run cannot follow this
    // Reset.
    a->SetTrigger("Reset");
    a->ResetTrigger("Die");
    a->ResetTrigger("Win");
  }
}

void CamController::OnDying() {
  if (Engine::AnimationController* a = anim.Get()) a->SetTrigger("Die");
}

void CamController::OnWin() {
  if (Engine::AnimationController* a = anim.Get()) a->SetTrigger("Win");
}

glm::vec3 CamController::ShakeOffset(float amplitude, float age, float time) {
  if (amplitude <= 0 || time <= 0) return glm::vec3(0.0f);
  constexpr float kTwoPi = 6.2831853f;
  // Exponential decay: once age equals time, 1/e (about 0.37) of the amplitude is left. The two
  // axes wobble at 11 and 7 cycles per second, so they do not move in step.
  const float a = amplitude * std::exp(-age / time);
  return {0, a * std::sin(kTwoPi * 11.0f * age), 0.6f * a * std::sin(kTwoPi * 7.0f * age + 1.1f)};
}

float CamController::LandingShake(float fallSpeed) const {
  return std::clamp(shakePerSpeed * fallSpeed, 0.0f, maxShake);
}

float CamController::SpeedZoom(float forwardSpeed) const {
  return std::clamp(zoomPerSpeed * forwardSpeed, 0.0f, maxZoom);
}

void CamController::OnLand() {
  // The old shake is compared at its present strength. With shakeTime 0.3, a shake of 0.3 has
  // faded to about 0.11 after 0.3 s, so a new one of 0.1 is ignored and one of 0.2 restarts the
  // age.
  const float shake = LandingShake(fallSpeed_);
  fallSpeed_ = 0;
  // A harder landing takes over a softer one still running, never the other way round.
  if (shake > shake_ * std::exp(-shakeAge_ / std::max(shakeTime, 0.001f))) {
    shake_ = shake;
    shakeAge_ = 0;
  }
}

// Looks only: nothing here reaches the physics.
void CamController::Feel(const Player& p, bool dying, float dt) {
  const Engine::RigidBody* body = p.body.Get();
  const glm::vec3 v = body ? body->velocity() : glm::vec3(0.0f);
  const BikeController* bike = p.bikeController.Get();
  // Updated only in the air, so the value from before the touchdown is still there when OnLand
  // reads it. Rising counts as 0.
  if (bike && !bike->OnGround()) fallSpeed_ = std::max(0.0f, -v.y);
  shakeAge_ += dt;
  transform().SetPosition(springPosition_ + ShakeOffset(shake_, shakeAge_, shakeTime));
  Engine::Camera* c = cam.Get();
  if (!c || baseFieldOfView_ <= 0) return;
  const float want = dying ? 0.0f : SpeedZoom(v.z);
  // Eased, so a bump in speed does not pump the view.
  zoom_ += (want - zoom_) * std::min(1.0f, dt * 2.0f);
  c->fieldOfView = baseFieldOfView_ + zoom_;
}

glm::vec3 CamController::SmoothDamp(const glm::vec3& c, const glm::vec3& g, glm::vec3& v,
                                    float smoothTime, float dt) {
  const float t = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / t;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 delta = c - g;
  const glm::vec3 tmp = (v + omega * delta) * dt;
  v = (v - omega * tmp) * e;
  glm::vec3 result = g + (delta + tmp) * e;
  // A positive dot product means the step ended beyond the target as seen from the start.
  if (glm::dot(g - c, result - g) > 0) {
    result = g;
    v = glm::vec3(0.0f);
  }
  return result;
}

void CamController::LateUpdate() {
  const Player* p = followTarget_.Get();
  if (!p) return;
  glm::vec3 target = p->transform().position();
  float time = smoothTime;
  const PlayerDeathHandler* death = p->deathHandler.Get();
  if (death && death->DeadOrDying()) {
    time = deadSmoothTime;
    // Without a ragdoll or a camera target, the rig goes on following the player's own position.
    const RagdollController* ragdoll = p->ragdollController.Get();
    if (const Engine::SceneObject* t = ragdoll ? ragdoll->camTarget.Get() : nullptr)
      target = t->transform().position();
  }
  const float dt = Engine::Time::deltaTime();
  springPosition_ = SmoothDamp(springPosition_, target, posVelocity_, time, dt);
  Feel(*p, death && death->DeadOrDying(), dt);
}

void CamController::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "cam", cam);
  Engine::Field(v, "smoothTime", smoothTime);
  Engine::Field(v, "deadSmoothTime", deadSmoothTime);
  Engine::Field(v, "anim", anim);
  Engine::Field(v, "shakePerSpeed", shakePerSpeed);
  Engine::Field(v, "maxShake", maxShake);
  Engine::Field(v, "shakeTime", shakeTime);
  Engine::Field(v, "zoomPerSpeed", zoomPerSpeed);
  Engine::Field(v, "maxZoom", maxZoom);
}

}  // namespace Game
