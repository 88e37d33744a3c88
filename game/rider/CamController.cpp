#include "game/rider/CamController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/rider/Player.h"
#include "game/rider/PlayerDeathHandler.h"
#include "game/rider/RagdollController.h"
#include "game/rider/WinHandler.h"

namespace Game {

Player* CamController::followTarget() const { return followTarget_.Get(); }

void CamController::Setup(Player& player) {
  followTarget_ = player;
  transform().SetPosition(player.transform().position());
  if (PlayerDeathHandler* death = player.deathHandler.Get())
    death->OnDying.Subscribe(*this, [this] { OnDying(); });
  if (WinHandler* win = player.winHandler.Get()) win->onWin.Subscribe(*this, [this] { OnWin(); });
  if (Engine::AnimationController* a = anim.Get()) {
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
    const RagdollController* ragdoll = p->ragdollController.Get();
    if (const Engine::SceneObject* t = ragdoll ? ragdoll->camTarget.Get() : nullptr)
      target = t->transform().position();
  }
  transform().SetPosition(
      SmoothDamp(transform().position(), target, posVelocity_, time, Engine::Time::deltaTime()));
}

void CamController::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "cam", cam);
  Engine::Field(v, "smoothTime", smoothTime);
  Engine::Field(v, "deadSmoothTime", deadSmoothTime);
  Engine::Field(v, "anim", anim);
}

}  // namespace Game
